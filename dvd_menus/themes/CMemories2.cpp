#include "dvd_menus/themes/CMemories2.h"

namespace Zolvand {
namespace {

// Only the part of a mask that lies on the canvas counts. So an entry whose corner is odd and negative leaves
// the canvas's first chroma column or row alone.
PlacedMap VisiblePart(Plane mask, Point at, Size canvas) {
  const Rect part = Overlap(mask.Extent(), canvas, at.x, at.y).layer;
  const PlacedMap whole = PlacedMap::OnLayerGrid(mask, at);
  const auto moved = [&](Point corner) { return Point{corner.x + part.x, corner.y + part.y}; };
  return {mask.Part(part), moved(whole.lumaCorner), moved(whole.chromaCorner)};
}

// The mask gives the weight of what lies under the entry.
void ShowWhereDark(const Picture& canvas, const Picture& layer, Point at, Plane mask) {
  Compose(canvas, layer, at, VisiblePart(mask, at, canvas[0].Extent()),
          [](uint8_t over, uint8_t under, uint8_t value) {
            return WeightedBlend(under, over, MaskWeight(value));
          });
}

}  // namespace

CMemories2::CMemories2(IEffectHost* host) : CCaptionedMenu("menu_memories2", host) {
  BindSizedLayers(entries_);
}

bool CMemories2::Initialize() {
  entries_.layers.Open(Host());
  captions_.Build();
  return true;
}

void CMemories2::Draw(IRawVideoFrame& frame) {
  IRawVideoFrame* working = format_.Enter(frame);
  if (!working) return;
  Require(entries_.layers.Records());
  CountFrame();
  const Picture canvas(*working);
  for (size_t index = 0; index < entries_.Count(); ++index) {
    if (!DrawEntry(canvas, index)) return;
  }
  if (DrawCaptions(*working, kStandardCaptions)) format_.Leave(frame, *working);
}

// Pictures are read on every frame, like clips.
bool CMemories2::DrawEntry(const Picture& canvas, size_t index) {
  AdditionSource& entry = *entries_.layers.Find(index);
  if (!entry.source) return true;
  if (!entry.source.Next()) return false;
  IRawVideoFrame* scaled = entries_.Scaler(index).Convert(entry.source.Frame());
  if (!scaled || !entry.mask) return true;
  if (!entry.mask.Next()) return false;
  IRawVideoFrame* mask = entries_.MaskScaler(index).Convert(entry.mask.Frame());
  if (!mask) return true;

  AlphaMap& map = entries_.Map(index);
  map.Build(*mask, AlphaMap::Channel::Green);
  ShowWhereDark(canvas, Picture(*scaled), StandardPosition(entry, FrameNumber()), map.Values());
  return true;
}

}  // namespace Zolvand
