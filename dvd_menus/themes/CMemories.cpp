#include "dvd_menus/themes/CMemories.h"

#include <algorithm>

#include "dvd_menus/toolkit/motion.h"

namespace Zolvand {
namespace {

constexpr size_t kPhotoEntry = 0;
constexpr size_t kClipEntry = 1;  // its picture must exist, but only its mask and motion are used

constexpr LayerList kLists[] = {kIsImageList, kStartPositions, kEndPositions, kMoveFormulas, kMoveSpeeds};

Point Position(const AdditionSource& entry, int32_t frameNumber) {
  return HoldLeftAndUp(FreePosition(entry, Backward(frameNumber)), entry.end);
}

void SlideLeft(TextInfo& info, int32_t, size_t) {
  info.x = std::max(WrappingSub(info.x, info.speed), info.endX);
  Drift(info);
}

}  // namespace

CMemories::CMemories(IEffectHost* host) : CCaptionedMenu("menu_memories", host) {
  Bind("sourcePath", sourcePath_);
  BindLayers(layers_, kLists);
}

bool CMemories::Initialize() {
  clip_ = Clip::Open(Host(), sourcePath_);
  layers_.Open(Host(), {.needsAllMasks = true, .rewindsMasks = false});
  captions_.Build();
  if (IRawVideoFrame* mask = layers_.MaskFrame(kPhotoEntry)) photoShape_.Build(*mask);
  if (IRawVideoFrame* mask = layers_.MaskFrame(kClipEntry)) clipShape_.Build(*mask);
  return true;
}

void CMemories::Draw(IRawVideoFrame& frame) {
  if (!layers_.SourceFrame(kPhotoEntry) || !layers_.SourceFrame(kClipEntry) || !clip_.Advance()) return;
  CountFrame();
  const PixelFormat format = frame.GetPixelFormat();
  IRawVideoFrame* scaled = scaler_.To(format, clipShape_.Values().Extent()).Convert(clip_.Frame());
  IRawVideoFrame* photo = photoConverter_.To(format).Convert(layers_.SourceFrame(kPhotoEntry));
  if (!scaled || !photo) return;
  const auto drawWindow = [&](size_t entry, const Picture& content, const AlphaMap& shape) {
    const Point at = Position(*layers_.Find(entry), FrameNumber());
    BlendThrough(Picture(frame), content, at, PlacedMap::OnCanvasGrid(shape.Values(), at));
  };
  drawWindow(kPhotoEntry, Picture(*photo), photoShape_);
  drawWindow(kClipEntry, Picture::Upright(*scaled), clipShape_);
  DrawCaptions(frame, {.motion = SlideLeft});
}

}  // namespace Zolvand
