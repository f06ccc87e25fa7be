// The platform's base library (zolvan), which the module imports.
#pragma once

#include "zolvand/abi.h"
#include "zolvand/audio_buffer.h"
#include "zolvand/video_frame.h"

namespace Zolvand {

enum ScaleMode : int32_t {
  ScaleModeNone = 0,  // goes with a size of 0 x 0
  ScaleModeFast = 1,
  ScaleModeSmooth = 4,
};

// Either of these bits of ZolvandGetCPUFeatures allows packed-integer kernels.
inline constexpr int32_t kPackedKernelFeatures = 5;

class IImageConverter {
 public:
  virtual void Unused1() {}
  // NULL on failure. The result stays the converter's, ignores Release and lives until the next conversion.
  virtual IRawVideoFrame* Convert(IRawVideoFrame* frame) = 0;
  virtual void Release() = 0;

 protected:
  ~IImageConverter() = default;
};

class IAudioResampler {
 public:
  virtual void Release() = 0;
  // NULL on failure. The result stays the resampler's and lives until the next conversion.
  virtual IAudioBuffer* Convert(IAudioBuffer* buffer) = 0;

 protected:
  ~IAudioResampler() = default;
};

// Adds margins, given in pixels, around a picture.
class IRawVideoFrameCropPan {
 public:
  virtual void Release() = 0;
  virtual void Unused2() {}
  virtual void Unused3() {}
  virtual void Unused4() {}
  virtual void Unused5() {}
  virtual void SetPadLeft(int32_t margin) = 0;
  virtual void SetPadTop(int32_t margin) = 0;
  virtual void SetPadRight(int32_t margin) = 0;
  virtual void SetPadBottom(int32_t margin) = 0;
  virtual void Unused10() {}
  virtual void Unused11() {}
  virtual void Unused12() {}
  virtual void Unused13() {}
  virtual void Unused14() {}
  virtual void Unused15() {}
  virtual void Unused16() {}
  virtual void Unused17() {}
  virtual void Unused18() {}
  // A new frame for the caller to release, or NULL.
  virtual IRawVideoFrame* Apply(IRawVideoFrame* frame) = 0;

 protected:
  ~IRawVideoFrameCropPan() = default;
};

// Each Create function returns an object for the caller to release, or NULL.
extern "C" {
IImageConverter* CreateImageConverter(PixelFormat format);
// A size of 0 x 0 keeps each frame's own.
IImageConverter* CreateImageConverterEx(PixelFormat format, int32_t width, int32_t height, ScaleMode mode);
// The module passes 0, 0, 1 and 0 for the unnamed arguments.
IAudioResampler* CreateAudioResampler(SampleFormat format, int32_t rate, int32_t channels, int32_t, int32_t,
                                      bool interleaved, int32_t, int32_t);
IRawVideoFrameCropPan* CreateRawVideoFrameCropPan();
// The blocks must not overlap.
void ZolvandMemCopy(void* dst, const void* src, int32_t bytes);
int32_t ZolvandGetCPUFeatures();
}

}  // namespace Zolvand
