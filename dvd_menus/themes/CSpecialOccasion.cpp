#include "dvd_menus/themes/CSpecialOccasion.h"

#include "dvd_menus/toolkit/motion.h"

namespace Zolvand {
namespace {

constexpr size_t kVeilEntry = 0;      // only its mask is used
constexpr size_t kOrnamentEntry = 1;  // shaped by its picture's own alpha

constexpr uint8_t kMinOpaqueAlpha = 153;  // 60 percent

}  // namespace

CSpecialOccasion::CSpecialOccasion(IEffectHost* host) : CCaptionedMenu("menu_specialoccasion", host) {
  Bind("sourcePath", sourcePath_);
  BindLayers(layers_);
}

bool CSpecialOccasion::Initialize() {
  clip_ = Clip::Open(Host(), sourcePath_);
  layers_.Open(Host(), {.needsAllMasks = true, .rewindsMasks = false});
  captions_.Build();
  if (IRawVideoFrame* mask = layers_.MaskFrame(kVeilEntry)) veil_.Build(*mask);
  if (IRawVideoFrame* ornament = layers_.SourceFrame(kOrnamentEntry)) ornamentShape_.Build(*ornament);
  Transform(ornamentShape_.Values(),
            [](uint8_t alpha) -> uint8_t { return alpha >= kMinOpaqueAlpha ? 255 : alpha; });
  return true;
}

void CSpecialOccasion::Draw(IRawVideoFrame& frame) {
  if (!clip_.Advance()) return;
  CountFrame();
  const PixelFormat format = frame.GetPixelFormat();
  IRawVideoFrame* background = scaler_.To(format, ScaledSize(frame)).Convert(clip_.Frame());
  IRawVideoFrame* ornament = ornamentConverter_.To(format).Convert(layers_.SourceFrame(kOrnamentEntry));
  if (!background || !ornament) return;
  const Picture canvas(frame);
  CopyLayer(canvas, Picture::Upright(*background));
  ShadeThrough(canvas, kWhiteLuma, PlacedMap::OnCanvasGrid(veil_.Values()));
  const AdditionSource& entry = *layers_.Find(kOrnamentEntry);
  const Point at = HoldRightAndUp(FreePosition(entry, FrameNumber()), entry.end);
  BlendThrough(canvas, Picture(*ornament), at, PlacedMap::OnCanvasGrid(ornamentShape_.Values(), at));
  DrawCaptions(frame, {.motion = AccelerateRight, .shown = Shown::Always});
}

}  // namespace Zolvand
