// What the effects that only move pixels share: a map that is worked out once and replayed on every frame.
#pragma once

#include <string>
#include <vector>

#include "framework/CBasedVideoEffect.h"
#include "framework/cached.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// The frames that a map serves.
struct MapLayout {
  PixelFormat format;
  Size picture;
  Size chroma;  // empty for BGRA
  ChromaShiftCode shift;

  Rect Whole() const { return {0, 0, picture.width, picture.height}; }
  bool Holds(Point point) const {
    return point.x >= 0 && point.y >= 0 && point.x < picture.width && point.y < picture.height;
  }
  bool operator==(const MapLayout&) const = default;
};

// Where each pixel of a box comes from. A pixel's chroma sample goes with it, so the last pixel of a block to
// be entered decides the sample.
class CoordinateMap {
 public:
  // Changes nothing.
  CoordinateMap() = default;

  // Calls `enter(map, pixel)` for each pixel of `box`, row by row.
  template <class Enter>
  CoordinateMap(const MapLayout& layout, Rect box, Enter enter) : CoordinateMap(layout, box) {
    for (int32_t y = box.y; y < box.y + box.height; ++y) {
      for (int32_t x = box.x; x < box.x + box.width; ++x) enter(*this, Point{x, y});
    }
  }

  // `pixel` takes what the input has at `source`, which must lie in the picture.
  void Take(Point pixel, Point source);
  // The same, but it takes what the entries so far have moved there; `source` must lie in the box.
  void TakeMoved(Point pixel, Point source);
  void Whiten(Point pixel);
  // `pixel` is passed over on the first frame, and takes itself on later ones. Only chroma can tell.
  void PassOver(Point pixel);

  void Replay(Pixels pixels, Scratch<uint8_t>& scratch) const;
  void Replay(const YuvPlanes& planes, Scratch<uint8_t>& scratch);

 private:
  // Its entries count the samples of a plane without padding; the one behind the last sample is white.
  class PlaneMap {
   public:
    PlaneMap() = default;
    PlaneMap(Size plane, ChromaShiftCode shift, Rect pixels);

    bool Empty() const { return entries_.empty(); }
    int32_t White() const { return plane_.width * plane_.height; }
    int32_t Input(Point pixel) const;
    int32_t Moved(Point pixel) const;
    void Set(Point pixel, int32_t entry);

    template <class T>
    void Replay(View<T> samples, T white, Scratch<uint8_t>& scratch) const;

   private:
    Point Nearest(Point pixel) const;
    size_t IndexOf(Point sample) const;

    Size plane_;
    ChromaShiftCode shift_;
    Rect box_;
    std::vector<int32_t> entries_;
  };

  CoordinateMap(const MapLayout& layout, Rect box);

  template <class Entry>
  void Set(Point pixel, Entry entry);

  PlaneMap luma_;
  PlaneMap chroma_;
  PlaneMap firstChroma_;
};

class CCoordinateMapEffect : public CBasedVideoImageEffect {
 public:
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) final;

 protected:
  using CBasedVideoImageEffect::CBasedVideoImageEffect;

  virtual CoordinateMap BuildMap(const MapLayout& layout) const = 0;

  // Stores a value that shapes the map, and drops the map if the value is new.
  template <class T>
  void Reshape(T& field, T value) {
    if (field != value) map_.Reset();
    field = value;
  }

  void BindShape(const std::string& name, const char* defaultText, int32_t& field);
  void BindShape(const std::string& name, const char* defaultText, double& field);

 private:
  Cached<MapLayout, CoordinateMap> map_;
  Scratch<uint8_t> source_;
};

// A position in a picture that repeats beyond its edges.
inline Point Wrapped(int64_t x, int64_t y, Size picture) {
  const auto wrap = [](int64_t value, int32_t length) {
    const auto rest = static_cast<int32_t>(value % length);
    return rest < 0 ? rest + length : rest;
  };
  return {wrap(x, picture.width), wrap(y, picture.height)};
}

}  // namespace Zolvand
