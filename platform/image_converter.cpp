// Changes the format and the size of frames.
#include "framework/CBaseException.h"
#include "framework/imaging/frame_views.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"
#include "platform/scaler.h"
#include "zolvand/linkage.h"
#include "zolvand/platform.h"

namespace Zolvand {
namespace Platform {
namespace {

// Converts into one picture that it keeps, and hands that out through one of two frames. A result
// therefore lasts until the next Convert or Release, and the caller must not free it.
class ImageConverter final : public IImageConverter {
 public:
  ImageConverter(PixelFormat format, Size size, ScaleMode mode)
      : format_(format),
        size_(size),
        scaler_(mode),
        topDown_(false, format, 0, 0, true),
        bottomUp_(false, format, 0, 0, false) {}

  IRawVideoFrame* Convert(IRawVideoFrame* frame) override {
    return Guarded(nullptr, [&] { return frame && Render(*frame) ? ResultFor(*frame) : nullptr; });
  }

  void Release() override { delete this; }

 private:
  bool Render(IRawVideoFrame& frame);
  IRawVideoFrame* ResultFor(IRawVideoFrame& source);

  PixelFormat format_;
  Size size_;  // empty to keep each frame's own
  Scaler scaler_;
  PaddedPicture input_;
  PaddedPicture output_;
  // Both show `output_`; a frame cannot change its row order.
  CRawVideoFrame topDown_;
  CRawVideoFrame bottomUp_;
};

// Leaves the result in `output_`. False for a format that cannot be read, an empty or too large
// size, or a first plane without data.
bool ImageConverter::Render(IRawVideoFrame& frame) {
  const PixelFormat format = frame.GetPixelFormat();
  const Size size = SizeOf(frame);
  const Planes planes = PlanesOf(frame);
  if (!CanRead(format) || size.Empty() || !IsAllocatable(size) || planes[0].Empty()) return false;

  const Size target = size_.Empty() ? size : size_;
  // Compares FFmpeg's formats rather than our codes, so PixelFormatYUVJ420P to PixelFormatYUV420P
  // at the same size is a plain copy without the scaler.
  if (target == size && FFmpeg::ToAVPixelFormat(format) == FFmpeg::ToAVPixelFormat(format_)) {
    output_.Reshape(format_, size);
    // Not Load, whose copy must not overlap: the frame may be this converter's last result.
    for (int32_t index = 0; index < kMaxPlanes; ++index) Copy(output_.AllPlanes()[index], planes[index]);
    return true;
  }
  input_.Reshape(format, size);
  // Must follow Reshape, which leaves the pixels undefined. Load also fills the room beyond the
  // picture's edge with repeated pixels for the scaler to read.
  input_.Load(planes);
  output_.Reshape(format_, target);
  return scaler_.Run(output_, input_);
}

IRawVideoFrame* ImageConverter::ResultFor(IRawVideoFrame& source) {
  // The rows were never turned over, so the result must state the same row order as the source, or
  // it would show upside down.
  CRawVideoFrame& result = source.IsTopDown() ? topDown_ : bottomUp_;
  // The frame gets the true size, not that of the padded planes. A 5 x 3 picture lies in planes
  // for 8 x 4, and the stride skips the surplus.
  result.SetDimension(output_.Extent().width, output_.Extent().height);
  for (int32_t index = 0; index < result.GetPlaneCount(); ++index) {
    const Plane plane = output_.AllPlanes()[index];
    // Borrowed from `output_`, and set anew each time because Reshape may have moved the planes.
    result.PlaneAt(index).data = plane.data;
    result.PlaneAt(index).stride = static_cast<int32_t>(plane.stride);
  }
  result.SetTime(source.GetTime());
  return &result;
}

}  // namespace
}  // namespace Platform

ZOLVAND_EXPORT IImageConverter* CreateImageConverterEx(PixelFormat format, int32_t width, int32_t height,
                                                       ScaleMode mode) {
  const Size size{width, height};
  // A size of 0 x 0 means that each frame keeps its own. One zero alone, such as 640 x 0, is
  // refused.
  if (!Platform::CanWrite(format) || !IsAllocatable(size) || (width == 0) != (height == 0)) return nullptr;
  return Guarded(nullptr, [&] { return new Platform::ImageConverter(format, size, mode); });
}

ZOLVAND_EXPORT IImageConverter* CreateImageConverter(PixelFormat format) {
  return CreateImageConverterEx(format, 0, 0, ScaleModeNone);
}

}  // namespace Zolvand
