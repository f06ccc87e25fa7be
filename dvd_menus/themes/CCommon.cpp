#include "dvd_menus/themes/CCommon.h"

namespace Zolvand {

CCommon::CCommon(IEffectHost* host) : CCaptionedMenu("menu_common", host) {
  BindOpenedAtOnce("sourcePath", clip_);
  BindText("backgroundMask", "",
           [this](const std::string& path) { windowMask_.picture = Clip::Still(Host(), path); });
  BindSizedLayers(entries_);
}

bool CCommon::Initialize() {
  entries_.layers.Open(Host());
  captions_.Build();
  return true;
}

void CCommon::Draw(IRawVideoFrame& frame) {
  if (!clip_ || !clip_.Next()) return;
  CountFrame();
  IRawVideoFrame* working = format_.Enter(frame);
  const std::optional<Size> windowSize = entries_.SizeAt(0);
  if (!working || !windowSize) return;
  IRawVideoFrame* view = windowScaler_.To(PixelFormatYUV420P, *windowSize).Convert(clip_.Frame());
  if (!view) return;

  const Picture canvas(*working);
  if (!entries_.Draw(canvas, FrameNumber(), kCommonEntries, &windowMask_)) return;
  DrawWindow(canvas, *view);
  if (DrawCaptions(*working, kStandardCaptions)) format_.Leave(frame, *working);
}

// The window moves with the first entry but does not fade with it. Without a mask its map is empty.
void CCommon::DrawWindow(const Picture& canvas, IRawVideoFrame& view) {
  const AdditionSource* first = entries_.layers.Find(0);
  if (!first) return;
  const Point at = StandardPosition(*first, FrameNumber());
  BlendThrough(canvas, Picture::Upright(view), at, PlacedMap::OnLayerGrid(windowMask_.map.Values(), at));
}

}  // namespace Zolvand
