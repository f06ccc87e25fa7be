/*
 * Clears the alpha of pixels whose three channels all lie within a scope of the key colour, and
 * leaves other pixels' alpha as it was. Packed pixels are tested directly. For planar frames the
 * key is converted to YUV, and KeyPlanes combines a row of chroma matches with each luma row.
 */
#include "video_effects/color/CColorFilterEffect.h"

#include "framework/arithmetic.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

// The values of one channel that the key takes; `scope` must not be negative.
class Window {
 public:
  // Clamping both ends keeps the span within a byte: center 250 with scope 20 gives low 230 and
  // span 25.
  Window(int32_t center, int64_t scope)
      : low_(ClampByte(center - scope)), span_(ClampByte(center + scope) - low_) {}

  template <class Sample>
  bool Holds(Sample sample) const {
    // One comparison covers both ends, because a sample below the low end wraps to a large
    // unsigned value: for bytes, 200 - 230 becomes 226, which exceeds 25.
    return static_cast<std::make_unsigned_t<Sample>>(sample - low_) <= span_;
  }

 private:
  uint8_t low_;
  uint8_t span_;
};

void KeyPixels(Pixels pixels, Pixel color, int32_t scope) {
  const Window b(color.B(), scope);
  const Window g(color.G(), scope);
  const Window r(color.R(), scope);
  Transform(pixels, [=](Pixel pixel) {
    const int matches = b.Holds(pixel.B()) + g.Holds(pixel.G()) + r.Holds(pixel.R());
    return pixel.WithAlpha(matches == 3 ? 0 : pixel.A());
  });
}

// Marks the luma columns whose samples in one chroma row both lie in their windows.
void MatchChroma(const YuvPlanes& planes, int32_t row, Window u, Window v, std::span<uint8_t> matches) {
  const auto uRow = planes.u.Row(row);
  const auto vRow = planes.v.Row(row);
  for (int32_t x = 0; x < std::ssize(matches); ++x) {
    const int32_t column = planes.NearestChromaColumn(x);
    matches[x] = u.Holds(uRow[column]) + v.Holds(vRow[column]) == 2;
  }
}

// A frame too small to have chroma samples is keyed on luma alone.
void KeyPlanes(const YuvPlanes& planes, Yuv color, int32_t scope, Scratch<uint8_t>& scratch) {
  const Size size = CommonSize(planes.y.Extent(), planes.alpha.Extent());
  const std::span<uint8_t> matches = scratch.TakeRow(size.width);
  std::ranges::fill(matches, 1);
  Vectorized([=] {
    const Window luma(color.y, scope);
    for (int32_t y = 0; y < size.height; ++y) {
      // Luma rows that share a chroma row reuse its matches, so these are computed only when the
      // chroma row changes.
      const bool newChromaRow = y == 0 || planes.NearestChromaRow(y) != planes.NearestChromaRow(y - 1);
      if (newChromaRow && !planes.u.Empty()) {
        MatchChroma(planes, planes.NearestChromaRow(y), {color.u, scope}, {color.v, scope}, matches);
      }
      const auto lumaRow = planes.y.Row(y);
      const auto alpha = planes.alpha.Row(y);
      for (int32_t x = 0; x < size.width; ++x) {
        const uint8_t kept = (matches[x] & luma.Holds(lumaRow[x])) ? 0 : 0xFF;
        alpha[x] &= kept;
      }
    }
  });
}

}  // namespace

CColorFilterEffect::CColorFilterEffect() : CBasedVideoImageEffect("colorfilter") {
  Bind("filter_scope", "0", scope_);
  Bind("filter_color", "0", color_);
}

void CColorFilterEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  // Window needs a scope of at least 0; a scope of 0 keys exact matches only.
  if (scope_ < 0) return;
  DispatchFormat(
      *frame, [&](Pixels pixels) { KeyPixels(pixels, Pixel{color_}, scope_); },
      [&](const YuvPlanes& planes) { KeyPlanes(planes, YuvOf(color_), scope_, chromaMatches_); });
}

}  // namespace Zolvand
