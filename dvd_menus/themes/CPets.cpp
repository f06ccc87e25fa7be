#include "dvd_menus/themes/CPets.h"

#include "dvd_menus/toolkit/motion.h"

namespace Zolvand {
namespace {

Point Position(const AdditionSource& entry, int32_t frameNumber) {
  const Point free =
      StraightPosition(entry.start, entry.moveSpeed, entry.formulaK, entry.formulaB, frameNumber);
  return HoldRightAndUp(free, entry.end);
}

}  // namespace

CPets::CPets(IEffectHost* host) : CCaptionedMenu("menu_pets", host) {
  Bind("sourcePath", sourcePath_);
  AcceptText("backgroundMask");
  // The lists wait for the first frame, so a host may set them before their count.
  BindLayers(layers_, {});
  for (size_t i = 0; i < listTexts_.size(); ++i) Bind(kAllLayerLists[i].name, listTexts_[i]);
}

bool CPets::Initialize() {
  const auto parse = [this](size_t i) { kAllLayerLists[i].parse(layers_.Records(), listTexts_[i]); };
  parse(0);  // which entries are pictures
  layers_.Open(Host(), {.needsAllMasks = true});
  for (size_t i = 1; i < listTexts_.size(); ++i) parse(i);
  clips_.Open(Host(), sourcePath_, {0.3333, 0.6667});
  captions_.Build();
  if (IRawVideoFrame* mask = layers_.MaskFrame(0)) shape_.Build(*mask);
  return true;
}

void CPets::Draw(IRawVideoFrame& frame) {
  if (!clips_.Next()) return;
  CountFrame();
  const auto scaled = clips_.Scaled(frame.GetPixelFormat(), shape_.Values().Extent());
  if (!scaled) return;
  const Picture canvas(frame);
  // Each entry lends its motion to one copy, and is not drawn itself.
  for (size_t i = 0; i < scaled->size() && layers_.Find(i); ++i) {
    const Point at = Position(*layers_.Find(i), FrameNumber());
    BlendThrough(canvas, Picture::Upright(*(*scaled)[i]), at, PlacedMap::OnCanvasGrid(shape_.Values(), at));
  }
  DrawCaptions(frame, {.motion = AccelerateRight, .shown = Shown::Always});
}

}  // namespace Zolvand
