// Adds opaque black margins to frames.
#include <algorithm>

#include "framework/CBaseException.h"
#include "framework/arithmetic.h"
#include "framework/imaging/converter.h"
#include "framework/imaging/frame_views.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"
#include "platform/padded_picture.h"
#include "zolvand/linkage.h"
#include "zolvand/platform.h"

namespace Zolvand {
namespace Platform {
namespace {

constexpr Size kSwatchSize{8, 4};  // has a whole unit in every plane of every format

// Builds the first row from the repeated pattern and copies it to the others. The pattern must not
// be empty and must consist of whole units, or the bytes of a packed format would drift out of
// step.
void FillWithPattern(Plane plane, std::span<const uint8_t> pattern) {
  if (plane.Empty()) return;
  const std::span<uint8_t> first = plane.Row(0);
  for (size_t x = 0; x < first.size(); ++x) first[x] = pattern[x % pattern.size()];
  for (int32_t y = 1; y < plane.rows; ++y) std::ranges::copy(first, plane.Row(y).begin());
}

// The bytes of a plane that show `picture`: it starts on a whole unit, and an odd last row or column has one
// too.
Rect InPlane(Rect picture, const PlaneSampling& sampling) {
  const int32_t unit = sampling.pixelsPerUnit;
  const bool sharesUnitWithLuma = sampling.bytesPerUnit > 1;
  return {sampling.BytesFor(picture.x / unit * unit), sampling.RowsFor(picture.y),
          sampling.BytesFor(sharesUnitWithLuma ? picture.width : picture.width + unit - 1),
          sampling.RowsFor(picture.height + sampling.verticalFactor - 1)};
}

class Margins final : public IRawVideoFrameCropPan {
 public:
  Margins() : swatch_(MakeFrame(PixelFormatBGRA, kSwatchSize)) { Fill(PixelsOf(*swatch_), kOpaqueBlack); }

  void Release() override { delete this; }
  void SetPadLeft(int32_t margin) override { left_ = margin; }
  void SetPadTop(int32_t margin) override { top_ = margin; }
  void SetPadRight(int32_t margin) override { right_ = margin; }
  void SetPadBottom(int32_t margin) override { bottom_ = margin; }

  // Makes a new frame for each call and passes its ownership to the caller. The margins are
  // checked here, not in the setters, so a negative one gives null.
  IRawVideoFrame* Apply(IRawVideoFrame* frame) override {
    return Guarded(nullptr, [&] { return frame ? Surround(*frame).release() : nullptr; });
  }

 private:
  Owned<CRawVideoFrame> Surround(IRawVideoFrame& frame);

  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t right_ = 0;
  int32_t bottom_ = 0;
  // Converting a black swatch tells what black is in any format.
  Owned<CRawVideoFrame> swatch_;
  Converter swatchConverter_;
};

Owned<CRawVideoFrame> Margins::Surround(IRawVideoFrame& frame) {
  const PixelFormat format = frame.GetPixelFormat();
  const Size inner = SizeOf(frame);
  // The sum is made in 64 bits, so huge margins cannot wrap around to a small or negative size.
  const Size outer{Saturate(int64_t{left_} + inner.width + right_),
                   Saturate(int64_t{top_} + inner.height + bottom_)};
  if (std::min({left_, top_, right_, bottom_}) < 0 || inner.Empty() || !IsAllocatable(outer)) return nullptr;
  // The converter keeps this frame, so it is used up before the next conversion. Null means that
  // black cannot be expressed in the format.
  IRawVideoFrame* black = swatchConverter_.To(format).Convert(swatch_.get());
  if (!black) return nullptr;

  Owned<CRawVideoFrame> result = MakeFrame(format, outer, frame.IsTopDown());
  result->SetTime(frame.GetTime());
  // Counted in stored rows. With margins of 10 above and 20 below, a top-down picture starts at
  // row 10, but a bottom-up one at row 20, because its first stored row is the lowest.
  const Rect picture{left_, frame.IsTopDown() ? top_ : bottom_, inner.width, inner.height};
  for (int32_t index = 0; index < result->GetPlaneCount(); ++index) {
    const PlaneSampling& sampling = result->PlaneAt(index);
    const Plane plane = PlaneOf(*result, index);
    // Blackens the whole plane, and the picture then covers the middle. One row of the swatch is
    // enough, as it has a single colour.
    FillWithPattern(plane, PlaneOf(*black, index).Row(0));
    // InPlane may ask for more chroma than the frame has. At a width of 5 it wants 3 bytes where
    // the frame holds 2, and the last one is repeated.
    CopyExtended(plane.Part(InPlane(picture, sampling)), PlaneOf(frame, index), sampling.bytesPerUnit);
  }
  return result;
}

}  // namespace
}  // namespace Platform

ZOLVAND_EXPORT IRawVideoFrameCropPan* CreateRawVideoFrameCropPan() {
  return Guarded(nullptr, [] { return new Platform::Margins; });
}

}  // namespace Zolvand
