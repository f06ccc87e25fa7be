/*
 * Lays out pictures in planes larger than the picture, and fills the surplus from its edge.
 * Reshape comes first, as it sets the format and the planes that Load then fills. CopyExtended
 * does the filling and also works on planes from elsewhere, as long as source and destination do
 * not overlap.
 */
#include "platform/padded_picture.h"

#include <algorithm>

#include "framework/imaging/frame_views.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"

namespace Zolvand::Platform {
namespace {

constexpr Size kLargestBlock{8, 4};      // a byte of a monochrome picture; the chroma rows of 4:1:0
constexpr int32_t kWidestVector = 32;    // in pixels
constexpr int32_t kRowsForOverruns = 1;  // behind the last row

int32_t DivideUp(int32_t value, int32_t unit) { return (value + unit - 1) / unit; }
int32_t RoundUp(int32_t value, int32_t unit) { return DivideUp(value, unit) * unit; }

}  // namespace

// Places beyond the frame's own planes stay empty, and planes beyond kMaxPlanes are left out.
Planes PlanesOf(IRawVideoFrame& frame) {
  Planes planes;
  const int32_t count = std::min(frame.GetPlaneCount(), kMaxPlanes);
  for (int32_t index = 0; index < count; ++index) planes[index] = PlaneOf(frame, index);
  return planes;
}

void CopyExtended(Plane dst, Plane src, int32_t unit) {
  src = src.Part(dst.Extent());
  // Without a source plane there is no edge to repeat.
  if (src.Empty()) return Fill(dst, kNeutralChroma);
  for (int32_t y = 0; y < dst.rows; ++y) {
    const std::span<uint8_t> row = dst.Row(y);
    std::ranges::copy(src.Row(std::min(y, src.rows - 1)), row.begin());
    // Reads bytes that this row already has, so the last unit spreads to the end. With a unit of 4
    // and 8 source bytes, bytes 8 to 11 repeat 4 to 7, and 12 to 15 repeat 8 to 11. Stepping by
    // whole units keeps the components of a packed format in order.
    for (int32_t x = src.width; x < dst.width; ++x) row[x] = x < unit ? kNeutralChroma : row[x - unit];
  }
}

Size PaddedPicture::BlockSize() const {
  return {RoundUp(size_.width, kLargestBlock.width), RoundUp(size_.height, kLargestBlock.height)};
}

void PaddedPicture::Reshape(PixelFormat format, Size size) {
  format_ = format;
  size_ = size;
  // Otherwise a format with fewer planes would keep stale ones from the last shape.
  planes_ = {};
  const Size blocks = BlockSize();
  const std::span<const PlaneSampling> layout = PlaneLayout(format);
  for (size_t index = 0; index < layout.size(); ++index) {
    const PlaneSampling& sampling = layout[index];
    const int32_t rows = sampling.RowsFor(blocks.height);
    // For 100 x 50 in 4:2:0, luma rows get 128 bytes, or two cache lines, and there are 53 of
    // them. The plane shown to callers is 104 x 52, so the rest is room for overruns.
    const int32_t rowBytes = sampling.BytesFor(RoundUp(size.width, kWidestVector));
    const View<CacheLine> lines =
        memory_[index].Take({DivideUp(rowBytes, sizeof(CacheLine)), rows + kRowsForOverruns});
    planes_[index] = ViewAs<uint8_t>(lines).Part(Size{sampling.BytesFor(blocks.width), rows});
  }
}

void PaddedPicture::Load(const Planes& source) {
  const std::span<const PlaneSampling> layout = PlaneLayout(format_);
  for (size_t index = 0; index < layout.size(); ++index) {
    // A plane that `source` lacks is filled with neutral chroma.
    CopyExtended(planes_[index], source[index], layout[index].bytesPerUnit);
  }
}

}  // namespace Zolvand::Platform
