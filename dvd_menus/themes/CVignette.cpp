/*
 * Mixes two moments of one clip through a moving mask, then shades the result and adds captions.
 * Setup opens the clips and layers and builds the shade map once, while the mix map is rebuilt
 * from the mask on each frame. Everything that can fail comes before the first write to the host's
 * frame.
 */
#include "dvd_menus/themes/CVignette.h"

namespace Zolvand {
namespace {

constexpr size_t kMixEntry = 0;    // only its mask is used: white chooses the later moment
constexpr size_t kShadeEntry = 1;  // only its picture's alpha and its start position are used

constexpr int32_t kFirstShadedFrame = 150;

}  // namespace

CVignette::CVignette(IEffectHost* host) : CCaptionedMenu("menu_vignette", host) {
  Bind("sourcePath", sourcePath_);
  BindLayers(layers_);
}

bool CVignette::Initialize() {
  clips_.Open(Host(), sourcePath_, {0.5});
  layers_.Open(Host(), {.needsAllMasks = true, .rewindsMasks = false});
  captions_.Build();
  if (IRawVideoFrame* picture = layers_.SourceFrame(kShadeEntry)) shade_.Build(*picture);
  return true;
}

void CVignette::Draw(IRawVideoFrame& frame) {
  AdditionSource* mixEntry = layers_.Find(kMixEntry);
  // When a clip or the mask cannot advance, the frame is neither drawn nor counted, so the shading
  // starts later by as much.
  if (!clips_[0].Advance() || !clips_[1].Advance() || (mixEntry && !mixEntry->mask.Advance())) return;
  CountFrame();
  const Size size = ScaledSize(frame);
  const auto scaled = clips_.Scaled(frame.GetPixelFormat(), size);
  if (!scaled || (mixEntry && !RefreshMix(size))) return;
  const auto [earlier, later] = *scaled;
  CopyUpright(frame, *earlier);
  const Picture canvas(frame);
  // Without a mix entry the earlier moment fills the frame alone.
  if (mixEntry) BlendThrough(canvas, Picture::Upright(*later), {}, PlacedMap::OnCanvasGrid(mix_.Values()));
  const AdditionSource* shadeEntry = layers_.Find(kShadeEntry);
  if (shadeEntry && FrameNumber() >= kFirstShadedFrame) {
    ShadeThrough(canvas, kBlackLuma, PlacedMap::OnCanvasGrid(shade_.Values(), shadeEntry->start));
  }
  DrawCaptions(frame, {.fade = Fade::FromStartTrans});
}

bool CVignette::RefreshMix(Size size) {
  // On failure the old mix stays in place, but Draw returns before using it.
  IRawVideoFrame* mask = maskScaler_.To(PixelFormatBGRA, size).Convert(layers_.MaskFrame(kMixEntry));
  if (mask) mix_.Build(*mask, AlphaMap::Channel::Blue);
  return mask != nullptr;
}

}  // namespace Zolvand
