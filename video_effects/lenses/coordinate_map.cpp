/*
 * Moves samples by lists of indices, one list for luma or BGRA pixels and two for chroma. Process
 * looks up the map for the frame's layout, building it through BuildMap if needed, and Replay
 * copies each plane and gathers the samples of the box from the copy. The first YUV replay of a
 * map uses firstChroma_ and then drops it, so later frames use chroma_.
 */
#include "video_effects/lenses/coordinate_map.h"

#include <algorithm>
#include <numeric>

#include "framework/imaging/gather.h"

namespace Zolvand {
namespace {

constexpr Pixel kWhitePixel{0xFFFFFFFF};
constexpr Yuv kWhite = YuvOf(0xFFFFFF);

}  // namespace

CoordinateMap::PlaneMap::PlaneMap(Size plane, ChromaShiftCode shift, Rect pixels)
    : plane_(plane),
      shift_(shift),
      box_(Intersection({0, 0, plane.width, plane.height}, SamplesUnder(pixels, shift))) {
  // Called for its check alone: entries and White() count over the whole plane in 32 bits, however
  // small the box is.
  CheckedPixels(plane);
  entries_.resize(CheckedPixels({box_.width, box_.height}));
  for (int32_t y = 0; y < box_.height; ++y) {
    const auto row = entries_.begin() + y * box_.width;
    // Each entry starts as the sample's own index, so a pixel that is never entered stays put. In
    // a plane 8 wide, a box at (2, 1) that is 3 wide starts with 10, 11, 12, and then 18, 19, 20.
    std::iota(row, row + box_.width, (box_.y + y) * plane.width + box_.x);
  }
}

// A chroma plane may be too small for the last pixels of an odd picture: with 2 samples for 5
// pixels, pixel 4 shifts to 2 and is held at 1. Set skips such a pixel instead.
Point CoordinateMap::PlaneMap::Nearest(Point pixel) const {
  return {std::min(pixel.x >> shift_.h, plane_.width - 1), std::min(pixel.y >> shift_.v, plane_.height - 1)};
}

// Entries are packed by the width of the box, not of the plane, so the sample must lie in the box.
size_t CoordinateMap::PlaneMap::IndexOf(Point sample) const {
  return (sample.y - box_.y) * box_.width + (sample.x - box_.x);
}

int32_t CoordinateMap::PlaneMap::Input(Point pixel) const {
  const Point sample = Nearest(pixel);
  return sample.y * plane_.width + sample.x;
}

int32_t CoordinateMap::PlaneMap::Moved(Point pixel) const { return entries_[IndexOf(Nearest(pixel))]; }

void CoordinateMap::PlaneMap::Set(Point pixel, int32_t entry) {
  const Point sample{pixel.x >> shift_.h, pixel.y >> shift_.v};
  if (sample.x < plane_.width && sample.y < plane_.height) entries_[IndexOf(sample)] = entry;
}

template <class T>
void CoordinateMap::PlaneMap::Replay(View<T> samples, T white, Scratch<uint8_t>& scratch) const {
  if (Empty()) return;
  // The extra row makes room for the white sample at index White(). The copy is needed because the
  // gathering overwrites samples that later entries may still read.
  const View<T> input = ViewAs<T>(scratch.Take({ViewAs<uint8_t>(samples).width, samples.rows + 1}));
  if (input.Empty()) return;  // never while the map fits the frame, which the analyzer cannot tell
  Copy(input, samples);
  input.data[White()] = white;
  const View<T> target = samples.Part(box_);
  for (int32_t y = 0; y < target.rows; ++y) {
    GatherRow(target.Row(y).data(), input.data, entries_.data() + y * target.width, target.width);
  }
}

// firstChroma_ copies chroma_, which is declared before it and so is already built.
CoordinateMap::CoordinateMap(const MapLayout& layout, Rect box)
    : luma_(layout.picture, {}, box), chroma_(layout.chroma, layout.shift, box), firstChroma_(chroma_) {}

// Asks for the entry once per plane, since the same pixel has a different index in each. Both
// chroma maps get the same value, taken from chroma_.
template <class Entry>
void CoordinateMap::Set(Point pixel, Entry entry) {
  luma_.Set(pixel, entry(luma_));
  if (chroma_.Empty()) return;
  const int32_t chroma = entry(chroma_);
  chroma_.Set(pixel, chroma);
  firstChroma_.Set(pixel, chroma);
}

void CoordinateMap::Take(Point pixel, Point source) {
  Set(pixel, [=](const PlaneMap& map) { return map.Input(source); });
}

void CoordinateMap::TakeMoved(Point pixel, Point source) {
  Set(pixel, [=](const PlaneMap& map) { return map.Moved(source); });
}

void CoordinateMap::Whiten(Point pixel) {
  Set(pixel, [](const PlaneMap& map) { return map.White(); });
}

// firstChroma_ keeps what an earlier pixel of the block entered, so the two chroma maps can differ
// only through this call.
void CoordinateMap::PassOver(Point pixel) { chroma_.Set(pixel, chroma_.Input(pixel)); }

void CoordinateMap::Replay(Pixels pixels, Scratch<uint8_t>& scratch) const {
  luma_.Replay(pixels, kWhitePixel, scratch);
}

void CoordinateMap::Replay(const YuvPlanes& planes, Scratch<uint8_t>& scratch) {
  const PlaneMap& chroma = firstChroma_.Empty() ? chroma_ : firstChroma_;
  luma_.Replay(planes.y, kWhite.y, scratch);
  chroma.Replay(planes.u, kWhite.u, scratch);
  chroma.Replay(planes.v, kWhite.v, scratch);
  firstChroma_ = {};
}

// The callback keeps a reference to the field, which must therefore live as long as the effect.
void CCoordinateMapEffect::BindShape(const std::string& name, const char* defaultText, int32_t& field) {
  BindInt(name, defaultText, [this, &field](int32_t value) { Reshape(field, value); });
}

void CCoordinateMapEffect::BindShape(const std::string& name, const char* defaultText, double& field) {
  BindDouble(name, defaultText, [this, &field](double value) { Reshape(field, value); });
}

void CCoordinateMapEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  // Returns a reference because the YUV Replay changes the cached map; with a copy, each frame
  // would count as the first.
  const auto mapFor = [&](Size picture, Size chroma, ChromaShiftCode shift) -> CoordinateMap& {
    const MapLayout layout{frame->GetPixelFormat(), picture, chroma, shift};
    return map_.Get(layout, [&] { return BuildMap(layout); });
  };
  DispatchFormat(
      *frame, [&](Pixels pixels) { mapFor(pixels.Extent(), {}, {}).Replay(pixels, source_); },
      [&](const YuvPlanes& planes) {
        mapFor(planes.y.Extent(), planes.u.Extent(), planes.shift).Replay(planes, source_);
      });
}

}  // namespace Zolvand
