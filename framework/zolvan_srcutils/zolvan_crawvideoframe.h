// The module's own video frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/implements.h"
#include "framework/owned.h"
#include "framework/res_keeper.h"
#include "framework/sizes.h"
#include "zolvand/video_frame.h"

namespace Zolvand {

// How one plane samples the picture.
struct PlaneSampling {
  uint16_t bytesPerUnit = 0;  // this many bytes of a row hold `pixelsPerUnit` pixels
  uint16_t pixelsPerUnit = 0;
  int32_t verticalFactor = 0;  // rows of the picture that share one row of the plane

  // Both round down, and give 0 for the palette plane, which samples nothing.
  int32_t BytesFor(int64_t pixels) const;
  int32_t RowsFor(int64_t pictureRows) const;
};

struct PlaneRecord : PlaneSampling {
  uint8_t* data = nullptr;
  int32_t lineBytes = 0;
  int32_t stride = 0;
  int32_t rows = 0;
};

// The planes of a format; none for a code that the frame does not know.
std::span<const PlaneSampling> PlaneLayout(PixelFormat format);

class CRawVideoFrame : public Implements<IRawVideoFrame>, public IMVCRawVideoFrame {
 public:
  // Describes a frame without pixel memory: attach some through PlaneAt, or call AllocatePlanes. Release
  // deletes the frame only with `autoDelete`.
  CRawVideoFrame(bool autoDelete, PixelFormat format, int32_t width, int32_t height, bool topDown);
  // A deep copy that deletes itself on Release.
  CRawVideoFrame(const CRawVideoFrame& other);
  CRawVideoFrame& operator=(const CRawVideoFrame&) = delete;

  PixelFormat GetPixelFormat() override { return format_; }
  void GetSize(int32_t* width, int32_t* height) override;
  int32_t GetTime() override { return attributes_.time; }
  void SetTime(int32_t time) override { attributes_.time = time; }
  bool IsTopDown() override { return topDown_; }
  bool IsPacked() override { return planes_.size() == 1; }
  int32_t GetPlaneCount() override { return static_cast<int32_t>(planes_.size()); }
  int32_t GetDataSize() override;
  uint8_t* GetPlane(int32_t index, int32_t* lineBytes, int32_t* stride, int32_t* rows) override;
  double GetRealAttribute() override { return attributes_.real; }
  bool SetCrop(uint32_t x, uint32_t y) override;
  void Release() override;
  int32_t GetIntAttribute() override { return attributes_.integer; }
  void SetIntAttribute(int32_t value) override { attributes_.integer = value; }
  int32_t GetIntPair(int32_t* second) override;
  void SetIntPair(int32_t first, int32_t second) override;
  IRawVideoFrame* Clone() override;
  bool GetFlagA() override { return attributes_.flagA; }
  void SetFlagA(bool flag) override { attributes_.flagA = flag; }
  bool GetFlagB() override { return attributes_.flagB; }
  void SetFlagB(bool flag) override { attributes_.flagB = flag; }
  bool GetFlagC() override { return attributes_.flagC; }
  void SetFlagC(bool flag) override { attributes_.flagC = flag; }
  void SetExtraData(const uint8_t* data, int32_t size) override;
  void GetExtraData(uint8_t** data, int32_t* size) override;
  void* QueryInterface(const char* name) override;

  bool SetViewId(int32_t id) override;
  int32_t GetViewId() override { return attributes_.viewId; }

  PlaneRecord& PlaneAt(int32_t index) { return planes_.at(index); }
  // Drops the crop and describes the planes for another size; their memory and strides stay.
  void SetDimension(int32_t width, int32_t height);
  // Gives every plane undefined memory that the frame owns, with strides that are multiples of
  // `rowAlignment`.
  void AllocatePlanes(int32_t rowAlignment = 1);
  void SetSecondView(Owned<IRawVideoFrame> view) { secondView_ = std::move(view); }

 private:
  static constexpr uint32_t kPlaneAlignment = 16;

  struct Attributes {
    int32_t time = 0;
    bool flagA = true;
    bool flagB = false;
    bool flagC = false;
    double real = 0.0;
    int32_t integer = 1;
    int32_t pairFirst = 1;
    int32_t pairSecond = 0;
    int32_t viewId = 0;
  };

  void AllocatePixelBlock();
  void KeepExtraData(const uint8_t* data, int32_t size);

  bool autoDelete_;
  PixelFormat format_;
  bool topDown_;
  Size size_;
  Size crop_;
  Attributes attributes_;
  std::vector<PlaneRecord> planes_;
  AlignedResKeeper pixelBlock_{kPlaneAlignment};
  ResKeeper extraData_;
  Owned<IRawVideoFrame> secondView_;
};

// A new frame that owns its pixels, which are undefined; its strides are its line bytes.
Owned<CRawVideoFrame> MakeFrame(PixelFormat format, Size size, bool topDown = true);

// Copies pixels, time, flag B, view id and extra data between frames of one format and size. Records an error
// and returns false for any other pair.
bool CopyRawVideoFrame(IRawVideoFrame* dst, IRawVideoFrame* src);

}  // namespace Zolvand
