#include "dvd_menus/themes/CPerformance.h"

#include <algorithm>

#include "dvd_menus/toolkit/motion.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

// The window cuts off the top of the picture.
struct Layout {
  int32_t height;
  Quad picture;
  Quad window;
};

constexpr Layout kLayouts[] = {
    {404, {{195, 40}, {526, 130}, {195, 285}, {526, 305}}, {{224, 50}, {508, 125}, {195, 285}, {526, 305}}},
    {540, {{196, 53}, {529, 167}, {196, 385}, {529, 412}}, {{219, 61}, {510, 163}, {196, 385}, {529, 412}}},
};

constexpr int32_t kFadeFrames = 20;

Pixel BlendWithAlpha(Pixel over, Pixel under, double weight) {
  return BlendColor(over, under, weight).WithAlpha(WeightedBlend(over.A(), under.A(), weight));
}

void DrawWindow(Pixels canvas, Pixels clip, const QuadMask& mask, double weight) {
  for (const auto& [at, source] : mask.window) {
    Pixel* under = canvas.Find(at);
    const Pixel* over = clip.Find(source);
    if (under && over) *under = weight == 1 ? *over : BlendWithAlpha(*over, *under, weight);
  }
}

// In place, so a band may pick up what an earlier one left.
void DrawBands(Pixels canvas, const QuadMask& mask) {
  for (const QuadMask::BandPixel& band : mask.bands) {
    Pixel* pixel = canvas.Find(band.at);
    const Pixel* edge = canvas.Find(band.edge);
    const Pixel* outside = canvas.Find(band.outside);
    if (pixel && edge && outside) *pixel = BlendWithAlpha(*edge, *outside, band.edgeWeight);
  }
}

}  // namespace

CPerformance::CPerformance(IEffectHost* host)
    : CCaptionedMenu("menu_performance", host, kNullBackgroundSource) {
  Bind("sourcePath", sourcePath_);
}

bool CPerformance::Initialize() {
  clip_ = Clip::Open(Host(), sourcePath_);
  captions_.Build();
  return true;
}

void CPerformance::Draw(IRawVideoFrame& frame) {
  if (!captions_.Exist() || !clip_.Advance()) return;
  CountFrame();
  const Size size = ScaledSize(frame);
  if (!PrepareMask(size) || !DrawCaptions(frame, {.fade = Fade::FromZero})) return;

  // The clip comes in with the first caption.
  const std::span<TextItem> captions = captions_.Items();
  const int64_t age = int64_t{FrameNumber()} - (captions.empty() ? 0 : captions[0].info.startFrame);
  if (age <= 0 || !mask_) return;
  const double weight = FadeWeight(static_cast<double>(age), kFadeFrames);
  stage_.Run(frame, clip_.Frame(), size, [&](IRawVideoFrame& canvas, IRawVideoFrame& clip) {
    DrawWindow(PixelsOf(canvas), UprightPixels(clip), *mask_, weight);
    DrawBands(PixelsOf(canvas), *mask_);
    return true;
  });
}

// Tries once for each size, so only the frame that meets a failure gets false.
bool CPerformance::PrepareMask(Size size) {
  if (maskSize_ == size) return true;
  maskSize_ = size;
  mask_.reset();
  const Layout* layout = std::ranges::find(kLayouts, size.height, &Layout::height);
  if (layout == std::end(kLayouts)) return true;
  if (QuadMask mask; BuildQuadMask(mask, layout->picture, layout->window, size)) mask_ = std::move(mask);
  return mask_.has_value();
}

}  // namespace Zolvand
