/*
 * Hands the frame to OilBrush as one picture of pixels and writes the painted rows back as they
 * arrive. The brush reads a source row a second time to take it out of its window, when the
 * frame's own row has already been painted over. It therefore works from a copy in source_, made
 * directly from BGRA pixels or by interleaving the planes.
 */
#include "video_effects/relief/COilPaintingVideoImageEffect.h"

#include <algorithm>

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

// The brush sorts by green, so planes travel as pixels with U, Y and V in place of blue, green and red.
Pixels Interleave(const YuvPlanes& planes, Scratch<Pixel>& scratch) {
  const Pixels pixels = scratch.Take(planes.y.Extent());
  if (planes.u.Empty()) {
    Transform(
        pixels, [](Pixel, uint8_t luma) { return Pixel::Of(0, luma, 0, 0); }, planes.y);
    return pixels;
  }
  Vectorized([=] {
    for (int32_t y = 0; y < pixels.rows; ++y) {
      const auto out = pixels.Row(y);
      const auto luma = planes.y.Row(y);
      const auto u = planes.u.Row(planes.NearestChromaRow(y));
      const auto v = planes.v.Row(planes.NearestChromaRow(y));
      for (int32_t x = 0; x < pixels.width; ++x) {
        const int32_t column = planes.NearestChromaColumn(x);
        out[x] = Pixel::Of(u[column], luma[x], v[column], 0);
      }
    }
  });
  return pixels;
}

// A chroma sample follows the last luma pixel of its block.
void StoreRow(const YuvPlanes& planes, int32_t y, Pixels row) {
  const auto lumaOf = [](uint8_t, Pixel pixel) -> uint8_t { return pixel.G(); };
  Transform(planes.y.Part(Rect{0, y, row.width, 1}), lumaOf, row);

  const int32_t chromaRow = y >> planes.shift.v;
  // One luma row of each block writes the chroma, so a chroma row is stored once. Luma rows that
  // have no chroma row in use stop at the first test.
  if (chromaRow >= planes.ChromaInUse().height || y != planes.LastLumaRow(chromaRow)) return;
  Vectorized([=] {
    const auto u = planes.u.Row(chromaRow);
    const auto v = planes.v.Row(chromaRow);
    planes.ForEachLastLumaColumn([&](ptrdiff_t x, ptrdiff_t column) {
      const Pixel pixel = row.data[column];
      u[x] = pixel.B();
      v[x] = pixel.R();
    });
  });
}

}  // namespace

COilPaintingVideoImageEffect::COilPaintingVideoImageEffect() : CBasedVideoImageEffect("oilpainting") {
  // A radius of 0 leaves a window of one pixel, whose mean is its own colour.
  BindInt("oilpainting_brushsize", "3", [this](int32_t radius) { radius_ = std::max(radius, 0); });
  // With 3 levels, a green of 200 falls into level 200 * 3 >> 8 = 2. A single level turns the
  // painting into a plain mean of the window, and the upper limit is the size of the brush's
  // window histogram.
  BindInt("oilpainting_coarseness", "3",
          [this](int32_t levels) { levels_ = std::clamp(levels, 1, OilBrush::kMaxLevels); });
}

void COilPaintingVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  DispatchFormat(
      *frame,
      [&](Pixels pixels) {
        // The painting has alpha 0; stored projects rely on it.
        brush_.Paint(source_.CopyOf(pixels), radius_, levels_, [&](int32_t y, Pixels row) {
          Copy(pixels.Part(Rect{0, y, row.width, 1}), row);
        });
      },
      [&](const YuvPlanes& planes) {
        brush_.Paint(Interleave(planes, source_), radius_, levels_,
                     [&](int32_t y, Pixels row) { StoreRow(planes, y, row); });
      });
}

}  // namespace Zolvand
