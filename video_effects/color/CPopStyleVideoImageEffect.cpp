#include "video_effects/color/CPopStyleVideoImageEffect.h"

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

void PaintPixels(Pixels pixels, uint8_t threshold, uint32_t color) {
  Transform(pixels, [=](Pixel pixel) { return pixel.WithColor(pixel.G() > threshold ? color : 0); });
}

// A chroma sample follows the last luma pixel of its block.
void PaintChroma(const YuvPlanes& planes, uint8_t threshold, Yuv color) {
  for (int32_t y = 0; y < planes.ChromaInUse().height; ++y) {
    const auto luma = planes.y.Row(planes.LastLumaRow(y));
    const auto u = planes.u.Row(y);
    const auto v = planes.v.Row(y);
    planes.ForEachLastLumaColumn([&](ptrdiff_t x, ptrdiff_t column) {
      const bool bright = luma[column] > threshold;
      u[x] = bright ? color.u : kNeutralChroma;
      v[x] = bright ? color.v : kNeutralChroma;
    });
  }
}

void PaintPlanes(const YuvPlanes& planes, uint8_t threshold, Yuv color) {
  Vectorized([=] { PaintChroma(planes, threshold, color); });
  Transform(planes.y, [=](uint8_t luma) { return luma > threshold ? color.y : kBlackLuma; });
}

}  // namespace

CPopStyleVideoImageEffect::CPopStyleVideoImageEffect() : CBasedVideoImageEffect("popstyle") {
  Bind("popstyle_threshold", "0", threshold_);
  BindInt("popstyle_color", "0", [this](uint32_t color) {
    color_ = color;
    yuv_ = YuvOf(color);
  });
}

void CPopStyleVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  if (threshold_ == 0 || threshold_ > 255) return;
  const auto threshold = static_cast<uint8_t>(threshold_);
  DispatchFormat(
      *frame, [&](Pixels pixels) { PaintPixels(pixels, threshold, color_); },
      [&](const YuvPlanes& planes) { PaintPlanes(planes, threshold, yuv_); });
}

}  // namespace Zolvand
