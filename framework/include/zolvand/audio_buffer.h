// The host's audio buffers.
#pragma once

#include "zolvand/abi.h"

namespace Zolvand {

enum SampleFormat : int32_t {
  SampleFormatS8 = 1,
  SampleFormatU8 = 2,
  SampleFormatS16 = 3,
  SampleFormatU16 = 4,
  SampleFormatS32 = 7,
  SampleFormatU32 = 8,
  SampleFormatFloat = 9,    // -1 to 1
  SampleFormatDouble = 10,  // -1 to 1
};

class IAudioBuffer {
 public:
  virtual SampleFormat GetSampleFormat() = 0;
  virtual int32_t GetSampleRate() = 0;
  virtual int32_t GetChannelCount() = 0;
  virtual void Unused4() {}
  // Whether all channels are in plane 0; otherwise each has its own plane.
  virtual bool IsInterleaved() = 0;
  // False for big-endian samples.
  virtual bool IsNativeByteOrder() = 0;
  // Samples per channel.
  virtual int32_t GetSampleCount() = 0;
  // NULL when there is no such plane.
  virtual uint8_t* GetPlane(int32_t plane, uint32_t* bytes) = 0;
  // The start time in milliseconds.
  virtual int64_t GetTime() = 0;
  virtual void Unused10() {}
  virtual void Release() = 0;
  // A copy for the caller to release, or NULL.
  virtual IAudioBuffer* Clone() = 0;

 protected:
  ~IAudioBuffer() = default;
};

}  // namespace Zolvand
