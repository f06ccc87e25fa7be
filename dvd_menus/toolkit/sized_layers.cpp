/*
 * Scales each entry to its own size and draws it on the canvas, through the alpha of its mask if
 * it has one. SetCount makes the entries, while sizes may arrive before or after it; Draw passes
 * over an entry until its size is known. The first Draw that finds the size also builds the map,
 * which later frames reuse.
 */
#include "dvd_menus/toolkit/sized_layers.h"

namespace Zolvand {
namespace {

// False only when there is a mask and it cannot be scaled.
bool BuildMap(AlphaMap& map, const Clip& mask, Converter& scaler) {
  if (!mask.Frame()) return true;
  IRawVideoFrame* scaled = scaler.Convert(mask.Frame());
  // The map keeps its own bytes, so the same scaler can go on to the extra mask.
  if (scaled) map.Build(*scaled);
  return scaled != nullptr;
}

// A weight of 1, which most entries settle at, saves a blend here and in DrawUnmasked.
void DrawMasked(const Picture& canvas, const Picture& layer, Point at, Plane values, double weight) {
  const PlacedMap map = PlacedMap::OnLayerGrid(values, at);
  if (weight == 1) return BlendThrough(canvas, layer, at, map);
  Compose(canvas, layer, at, map, [weight](uint8_t over, uint8_t under, uint8_t mask) {
    return MaskedBlend(over, under, mask, weight);
  });
}

void DrawUnmasked(const Picture& canvas, const Picture& layer, Point at, double weight) {
  if (weight == 1) return CopyLayer(canvas, layer, at);
  Compose(canvas, layer, at,
          [weight](uint8_t over, uint8_t under) { return WeightedBlend(over, under, weight); });
}

void DrawEntry(const Picture& canvas, IRawVideoFrame& scaled, Plane map, const AdditionSource& entry,
               int32_t frameNumber, const EntryRule& rule) {
  const Picture layer = rule.upright ? Picture::Upright(scaled) : Picture(scaled);
  const Point at = StandardPosition(entry, frameNumber);
  const double weight = StandardWeight(entry, frameNumber);
  // An entry whose map failed comes here again on later frames, when Draw no longer tries to build
  // it, so needsMap has to be checked here too.
  if (!map.Empty()) {
    DrawMasked(canvas, layer, at, map, weight);
  } else if (!entry.mask.Frame() || !rule.needsMap) {
    DrawUnmasked(canvas, layer, at, weight == 0 && rule.zeroIsOpaque ? 1 : weight);
  }
}

}  // namespace

void SizedLayers::SetCount(int32_t count) {
  // Emptied before the resize, so that no map or scaled frame of an old entry survives. The new
  // length is that of the records, not `count`.
  fittings_.clear();
  layers.SetCount(count);
  if (const AdditionSources* records = layers.Records()) fittings_.resize(records->size());
}

void SizedLayers::AppendSizes(const std::string& list) {
  const std::vector<int32_t> numbers = ListNumbers(list);
  sizes_.insert(sizes_.end(), numbers.begin(), numbers.end());
}

std::optional<Size> SizedLayers::SizeAt(size_t index) const {
  // An odd number at the end waits for its partner: five numbers make two sizes.
  if (index >= sizes_.size() / 2) return std::nullopt;
  return Size{sizes_[2 * index], sizes_[2 * index + 1]};
}

Converter& SizedLayers::Aim(Converter& converter, PixelFormat format, size_t index) const {
  const std::optional<Size> size = SizeAt(index);
  return size ? converter.To(format, *size) : converter;
}

bool SizedLayers::Draw(const Picture& canvas, int32_t frameNumber, const EntryRule& rule, ExtraMask* extra) {
  for (size_t index = 0; index < Count(); ++index) {
    AdditionSource& entry = *layers.Find(index);
    if (!entry.source) continue;
    // A clip moves on even while it has no size and is not drawn.
    if (!entry.isImage && !entry.source.Next()) return false;

    // The maps get one try, when the mask's scaler is new.
    auto& [scaler, maskScaler, map, scaled] = fittings_[index];
    // Must be read before the call of MaskScaler below, which sets the scaler up.
    const bool isNew = !maskScaler;
    if (!Scaler(index) || !MaskScaler(index)) continue;
    if (isNew && !BuildMap(map, entry.mask, maskScaler) && rule.needsMap) continue;
    if (isNew && index == 0 && extra && !BuildMap(extra->map, extra->picture, maskScaler)) return false;

    // A clip is scaled anew for each frame; a picture is tried again only while it has no result.
    if (!entry.isImage || !scaled) scaled = scaler.Convert(entry.source.Frame());
    if (scaled) DrawEntry(canvas, *scaled, map.Values(), entry, frameNumber, rule);
  }
  return true;
}

}  // namespace Zolvand
