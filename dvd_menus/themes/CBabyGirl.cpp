#include "dvd_menus/themes/CBabyGirl.h"

#include "dvd_menus/toolkit/motion.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

constexpr size_t kInsetEntry = 0;
constexpr int32_t kFadeStart = 120;
constexpr int32_t kFadeEnd = 140;
constexpr uint8_t kMinWhiteLuma = 224;

// Luma rows, both ends included.
struct Band {
  int32_t first = 0;
  int32_t last = -1;

  bool Holds(int32_t row) const { return row >= first && row <= last; }
};

// The theme's artwork exists in two heights; any other has no band.
Band BandFor(int32_t height) {
  if (height == 404) return {44, 362};
  if (height == 540) return {59, 484};
  return {};
}

// The row of a bottom-up clip must lie in the band both as it is stored and as it is shown.
void CopyBand(const Picture& canvas, IRawVideoFrame& clip, Band band) {
  const Picture stored(clip);
  const bool topDown = clip.IsTopDown();
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    const Plane samples = canvas[plane];
    const int32_t scale = Picture::Scale(plane);
    for (int32_t y = 0; y < samples.rows; ++y) {
      const int32_t from = topDown ? y : samples.rows - 1 - y;
      if (band.Holds(y * scale) && band.Holds(from * scale)) {
        CopyRows(samples.Part({0, y, samples.width, 1}), stored[plane].Part({0, from, samples.width, 1}));
      }
    }
  }
}

void BlendWhereWhite(const Picture& canvas, const Picture& inset, Plane mask, double weight) {
  Compose(canvas, inset, {}, PlacedMap::OnCanvasGrid(mask),
          [weight](uint8_t over, uint8_t under, uint8_t luma) {
            const uint8_t blended = WeightedBlend(over, under, weight);
            return luma >= kMinWhiteLuma ? blended : under;
          });
}

}  // namespace

CBabyGirl::CBabyGirl(IEffectHost* host) : CCaptionedMenu("menu_babygirl", host, kNullBackgroundSource) {
  Bind("sourcePath", sourcePath_);
  BindLayers(layers_);
}

bool CBabyGirl::Initialize() {
  clip_ = Clip::Open(Host(), sourcePath_);
  layers_.Open(Host(), {.needsAllMasks = true, .opensPictures = false});
  captions_.Build();
  return true;
}

void CBabyGirl::Draw(IRawVideoFrame& frame) {
  if (!clip_.Advance()) return;
  AdditionSource* entry = layers_.Find(kInsetEntry);
  if (entry && !(entry->source.Advance() && entry->mask.Advance())) return;
  CountFrame();
  const PixelFormat format = frame.GetPixelFormat();
  IRawVideoFrame* background = scaler_.To(format, ScaledSize(frame)).Convert(clip_.Frame());
  IRawVideoFrame* inset = insetConverter_.To(format).Convert(layers_.SourceFrame(kInsetEntry));
  IRawVideoFrame* mask = maskConverter_.To(format).Convert(layers_.MaskFrame(kInsetEntry));
  if (!background || !inset || !mask) return;
  const Picture canvas(frame);
  CopyBand(canvas, *background, BandFor(MenuSize().height));
  if (FrameNumber() >= kFadeStart) {
    BlendWhereWhite(canvas, Picture(*inset), PlaneOf(*mask, 0), FadeEndingAt(kFadeEnd, FrameNumber()));
  }
  DrawCaptions(frame, {.fade = Fade::FromStartTrans});
}

}  // namespace Zolvand
