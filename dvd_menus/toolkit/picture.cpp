/*
 * Copies, blends and dims frames plane by plane, through views of the frames' own memory. A frame
 * becomes a Picture first; PlaneOverlap then finds where a layer meets the canvas, and a small
 * per-sample operation runs over that part. Where a map shapes the drawing, PlacedMap turns sample
 * positions into map positions, and these must agree with PlaneOverlap or the colour would be
 * masked at a different place than the brightness.
 */
#include "dvd_menus/toolkit/picture.h"

#include <algorithm>

namespace Zolvand {

Picture::Picture(IRawVideoFrame& frame) {
  const int count = std::min(frame.GetPlaneCount(), kPlanes);
  for (int plane = 0; plane < count; ++plane) planes[plane] = PlaneOf(frame, plane);
}

Picture Picture::Upright(IRawVideoFrame& frame) {
  Picture picture(frame);
  if (!frame.IsTopDown()) {
    for (Plane& plane : picture.planes) plane = plane.UpsideDown();
  }
  return picture;
}

Picture Picture::CommonPart(const Picture& other) const {
  Picture part = *this;
  for (int plane = 0; plane < kPlanes; ++plane) {
    part.planes[plane] = planes[plane].Part(other[plane].Extent());
  }
  return part;
}

Rect SamplesWithin(Rect area, int plane) {
  if (plane == 0) return area;
  // Rounds halves up, also below zero, and in 64 bits so that the far edge cannot overflow. Sample
  // s sits at luma position 2s: for x = 3 and width 4 the first sample is 2 and the end is 4,
  // which leaves samples 2 and 3.
  const auto halfUp = [](int64_t value) { return static_cast<int32_t>((value + 1) >> 1); };
  const Point first{halfUp(area.x), halfUp(area.y)};
  return {first.x, first.y, halfUp(int64_t{area.x} + area.width) - first.x,
          halfUp(int64_t{area.y} + area.height) - first.y};
}

Pixels UprightPixels(IRawVideoFrame& frame) { return ViewAs<Pixel>(Picture::Upright(frame)[0]); }

void CopyRows(const Picture& canvas, const Picture& source) {
  for (int plane = 0; plane < Picture::kPlanes; ++plane) CopyRows(canvas[plane], source[plane]);
}

void CopyUpright(IRawVideoFrame& canvas, IRawVideoFrame& source) {
  if (source.IsTopDown()) return CopyPlanes(canvas, source);
  CopyRows(Picture(canvas), Picture::Upright(source));
}

void CrossFade(Pixels a, Pixels b, Pixels out, double t) {
  Transform(
      ViewAs<uint8_t>(out),
      [t](uint8_t, uint8_t over, uint8_t under) { return WeightedBlend(over, under, t); }, ViewAs<uint8_t>(a),
      ViewAs<uint8_t>(b));
}

void Dim(Plane samples, int plane, double weight) {
  Transform(samples, [black = BlackLevel(plane), weight](uint8_t sample) {
    return WeightedBlend(sample, black, weight);
  });
}

void AlphaMap::Build(IRawVideoFrame& picture, Channel channel) {
  const Pixels pixels = PixelsOf(picture);
  values_ = {};  // stays empty when there is no memory for the new map
  values_ = memory_.Take(pixels.Extent());
  Transform(
      values_,
      [shift = 8 * static_cast<int>(channel)](uint8_t, Pixel pixel) -> uint8_t {
        // The return type keeps only the lowest byte: 0x80402010 shifted by 16 for Red is 0x8040,
        // of which 0x40 stays.
        return pixel.word >> shift;
      },
      pixels);
}

Rect PlacedMap::Coverage(int plane) const {
  const Point corner = plane == 0 ? lumaCorner : chromaCorner;
  return SamplesWithin({corner.x, corner.y, values.width, values.rows}, plane);
}

Plane PlacedMap::ValuesFor(int plane, Rect covered) const {
  const Point corner = plane == 0 ? lumaCorner : chromaCorner;
  const int32_t scale = Picture::Scale(plane);
  // For a map at x = 5, the canvas grid starts at chroma sample 3 and reads columns 1, 3, 5 and
  // on. The layer grid has its chroma corner at 4, so it starts at sample 2 and reads columns 0,
  // 2, 4 and on.
  return values.Part({covered.x * scale - corner.x, covered.y * scale - corner.y, covered.width * scale,
                      covered.height * scale});
}

Overlapping PlaneOverlap(const Picture& canvas, const Picture& layer, Point at, int plane) {
  const int32_t scale = Picture::Scale(plane);
  // Truncates as PlacedMap::OnLayerGrid does, so chroma sample s of a layer reads column 2s of a
  // map with the same corner.
  return Overlap(layer[plane].Extent(), canvas[plane].Extent(), at.x / scale, at.y / scale);
}

void CopyLayer(const Picture& canvas, const Picture& layer, Point at) {
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    const auto [from, to] = PlaneOverlap(canvas, layer, at, plane);
    Copy(canvas[plane].Part(to), layer[plane].Part(from));
  }
}

void BlendThrough(const Picture& canvas, const Picture& layer, Point at, const PlacedMap& map) {
  Compose(canvas, layer, at, map, [](uint8_t over, uint8_t under, uint8_t mask) {
    return WeightedBlend(over, under, MaskWeight(mask));
  });
}

void ShadeThrough(const Picture& canvas, uint8_t luma, const PlacedMap& map) {
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    // No layer limits the area here, so it is cut to the plane as well as to the map, as
    // DrawThrough requires.
    const Rect area = Intersection({0, 0, canvas[plane].width, canvas[plane].rows}, map.Coverage(plane));
    const uint8_t shade = plane == 0 ? luma : kNeutralChroma;
    Detail::DrawThrough(canvas, plane, area, map, [shade](uint8_t under, uint8_t mask) {
      return WeightedBlend(shade, under, MaskWeight(mask));
    });
  }
}

void CopyThroughDark(const Picture& canvas, const Picture& layer, Point at, const PlacedMap& map) {
  // A map value of 219 still copies the layer, and 220 keeps the canvas.
  constexpr uint8_t kMaxDarkLuma = 219;
  Compose(canvas, layer, at, map,
          [](uint8_t over, uint8_t under, uint8_t luma) { return luma <= kMaxDarkLuma ? over : under; });
}

}  // namespace Zolvand
