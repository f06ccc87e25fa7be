// Whole-frame drawing. The menus are laid out for planar 4:2:0: plane 0 counts as full size and every further
// plane as half width and half height, whatever the format. Drawing covers only what all the planes involved
// hold.
#pragma once

#include <array>
#include <cstdint>

#include "dvd_menus/toolkit/blend.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/scratch.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {

inline constexpr uint8_t kWhiteLuma = 235;

// Views of a frame's planes; those that it lacks are empty.
struct Picture {
  static constexpr int kPlanes = 4;

  // Rows in memory order.
  explicit Picture(IRawVideoFrame& frame);
  // Rows from the top of the picture, also when the frame is bottom-up.
  static Picture Upright(IRawVideoFrame& frame);

  // Luma pixels for each sample of a plane, across and down.
  static constexpr int32_t Scale(int plane) { return plane == 0 ? 1 : 2; }

  Plane operator[](int plane) const { return planes[plane]; }

  // The top-left part of each plane that `other` holds too.
  Picture CommonPart(const Picture& other) const;

  std::array<Plane, kPlanes> planes;
};

// The samples of a plane whose position, counted in luma pixels, lies inside `area`.
Rect SamplesWithin(Rect area, int plane);

// The pixels of a BGRA frame, from the top of the picture.
Pixels UprightPixels(IRawVideoFrame& frame);

// Copies each plane of `source` into that of `canvas`, as far as both hold it, with `CopyRows`.
void CopyRows(const Picture& canvas, const Picture& source);

// Copies `source` into `canvas`, turning it over when it is bottom-up.
void CopyUpright(IRawVideoFrame& canvas, IRawVideoFrame& source);

// The weighted blend of all four channels, with `t` as the weight of `a`. `out` may be one of the two.
void CrossFade(Pixels a, Pixels b, Pixels out, double t);

// Blends a plane toward black; `weight` is what remains of it.
void Dim(Plane samples, int plane, double weight);

// Dims the rows for which `inBand(row, rows)` holds; for every plane both are counted in luma rows.
template <class InBand>
void DimRows(const Picture& canvas, double weight, InBand inBand) {
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    const Plane samples = canvas[plane];
    const int32_t scale = Picture::Scale(plane);
    for (int32_t y = 0; y < samples.rows; ++y) {
      if (inBand(y * scale, samples.rows * scale)) Dim(samples.Part({0, y, samples.width, 1}), plane, weight);
    }
  }
}

// One byte of each pixel of a BGRA picture, kept beyond the picture's life.
class AlphaMap {
 public:
  enum class Channel { Blue, Green, Red, Alpha };

  void Build(IRawVideoFrame& picture, Channel channel = Channel::Alpha);

  // Empty until built.
  Plane Values() const { return values_; }

 private:
  Scratch<uint8_t> memory_;
  Plane values_;
};

// A map of one byte for each luma pixel, laid over the canvas. A chroma sample reads the map at twice its own
// position; themes differ in whose position that is, which shows when the corner is odd.
struct PlacedMap {
  // Twice the sample's position in a layer with the same corner.
  static PlacedMap OnLayerGrid(Plane values, Point at) { return {values, at, {at.x / 2 * 2, at.y / 2 * 2}}; }
  // Twice the sample's position in the canvas.
  static PlacedMap OnCanvasGrid(Plane values, Point at = {}) { return {values, at, at}; }

  // The samples of a canvas plane that read inside the map, and the part of the map that they read.
  Rect Coverage(int plane) const;
  Plane ValuesFor(int plane, Rect covered) const;

  Plane values;
  Point lumaCorner;    // of the map, in the canvas
  Point chromaCorner;  // the same as chroma samples see it, in luma pixels too
};

// Where a layer with its corner at `at` meets a plane of the canvas. Chroma offsets are halved toward zero.
Overlapping PlaneOverlap(const Picture& canvas, const Picture& layer, Point at, int plane);

// Replaces each canvas sample under the layer by the layer's.
void CopyLayer(const Picture& canvas, const Picture& layer, Point at = {});

// Replaces each pixel of a BGRA canvas under the layer by `op(layer pixel, canvas pixel)`.
template <class Op>
void Compose(Pixels canvas, Pixels layer, Point at, Op op) {
  const auto [from, to] = Overlap(layer.Extent(), canvas.Extent(), at.x, at.y);
  Transform(
      canvas.Part(to), [op](Pixel under, Pixel over) { return op(over, under); }, layer.Part(from));
}

// Replaces each canvas sample under the layer by `op(layer sample, canvas sample)`.
template <class Op>
void Compose(const Picture& canvas, const Picture& layer, Point at, Op op) {
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    const auto [from, to] = PlaneOverlap(canvas, layer, at, plane);
    Transform(
        canvas[plane].Part(to), [op](uint8_t under, uint8_t over) -> uint8_t { return op(over, under); },
        layer[plane].Part(from));
  }
}

namespace Detail {

// Transform with a map that is read at every Step-th column.
template <int32_t Step, class Op, class... Sources>
void TransformThrough(Plane canvas, Plane map, Op op, Sources... sources) {
  Vectorized([=] {
    const auto transformRow = [&](uint8_t* out, const uint8_t* mask, const auto*... in) {
      for (ptrdiff_t x = 0; x < canvas.width; ++x) out[x] = op(in[x]..., out[x], mask[x * Step]);
    };
    for (int32_t y = 0; y < canvas.rows; ++y) {
      transformRow(canvas.Row(y).data(), map.Row(y * Step).data(), sources.Row(y).data()...);
    }
  });
}

// `area` must lie inside the plane and the map's coverage, and each source must be as large.
template <class Op, class... Sources>
void DrawThrough(const Picture& canvas, int plane, Rect area, const PlacedMap& map, Op op,
                 Sources... sources) {
  if (area.Empty()) return;
  const Plane samples = canvas[plane].Part(area);
  const Plane values = map.ValuesFor(plane, area);
  plane == 0 ? TransformThrough<1>(samples, values, op, sources...)
             : TransformThrough<2>(samples, values, op, sources...);
}

}  // namespace Detail

// Replaces each canvas sample under both the layer and the map by `op(layer sample, canvas sample, map
// value)`.
template <class Op>
void Compose(const Picture& canvas, const Picture& layer, Point at, const PlacedMap& map, Op op) {
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    const auto [from, to] = PlaneOverlap(canvas, layer, at, plane);
    const Rect area = Intersection(to, map.Coverage(plane));
    const Plane over = layer[plane].Part(from).Part({area.x - to.x, area.y - to.y, area.width, area.height});
    Detail::DrawThrough(canvas, plane, area, map, op, over);
  }
}

// The weighted blend of the layer over the canvas, with the map's weights.
void BlendThrough(const Picture& canvas, const Picture& layer, Point at, const PlacedMap& map);

// The same for a grey of the given luma in place of a layer.
void ShadeThrough(const Picture& canvas, uint8_t luma, const PlacedMap& map);

// Copies the layer wherever the map, the luma of a mask clip, is darker than near white.
void CopyThroughDark(const Picture& canvas, const Picture& layer, Point at, const PlacedMap& map);

}  // namespace Zolvand
