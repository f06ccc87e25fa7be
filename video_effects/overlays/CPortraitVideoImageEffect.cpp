/*
 * Draws a solid border in one colour that fades into the picture from all four sides. Process
 * treats each colour plane by itself: it cuts the height and then the width into Bands, draws the
 * top and bottom rows, and then draws the sides over them. Where the fades of both passes meet in
 * the corners, the second therefore blends into the result of the first.
 */
#include "video_effects/overlays/CPortraitVideoImageEffect.h"

#include <algorithm>

#include "framework/imaging/luma_driven.h"
#include "framework/imaging/mix.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

// The border's four bands along one axis, in the order in which they are drawn. They may overlap.
struct Bands {
  Interval firstSolid;
  Interval firstFade;
  Interval lastFade;
  Interval lastSolid;
  int64_t width;

  Bands(int32_t length, int64_t fadeWidth) : width(fadeWidth) {
    // A width of 200 on a length of 1000 gives a solid band of 12 and a reach of 212, so the fades
    // cover 12..212 and 788..988, ends excluded. The cuts to the length keep the bands inside the
    // picture, even for the largest 32-bit width.
    const auto solid = static_cast<int32_t>(std::min<int64_t>(width / 16, length));
    const auto reach = static_cast<int32_t>(std::min<int64_t>(width + solid, length));
    firstSolid = {0, solid};
    firstFade = {solid, reach};
    lastFade = {length - reach, length - solid};
    lastSolid = {length - solid, length};
  }

  // The colour's weight in each of the two fades.
  uint16_t FirstWeight(int32_t i) const { return Share(firstFade.end - i); }
  // The last fade rises where the first one falls: with a width of 200 and a length of 1000, the
  // weight is 0 at 788 and 1/200 short of full at 987.
  uint16_t LastWeight(int32_t i) const { return kFullWeight - Share(lastFade.end - i); }

  // The distance is at most the width, so the share does not exceed kFullWeight. A width of 0
  // leaves both fades empty, and the division is then not reached.
  uint16_t Share(int64_t distance) const { return static_cast<uint16_t>(distance * kFullWeight / width); }
};

template <class Visit>
void ForEach(Interval interval, Visit visit) {
  for (int32_t i = interval.begin; i < interval.end; ++i) visit(i);
}

uint8_t Faded(uint8_t sample, uint8_t color, uint16_t weight) { return Mix256(sample, color, weight); }
// A faded pixel comes out opaque, whatever alpha the pixel and the colour had.
Pixel Faded(Pixel pixel, Pixel color, uint16_t weight) { return Mix256(pixel, color, weight).WithAlpha(255); }

template <class T>
void FillRow(LumaDriven<T> plane, int32_t y, Interval columns, T color) {
  plane.Apply(y, columns, [=](T, ptrdiff_t, ptrdiff_t) { return color; });
}

template <class T>
void DrawTopAndBottom(LumaDriven<T> plane, Bands bands, T color) {
  Vectorized([=] {
    const Interval wholeRow{0, plane.picture.width};
    const auto fill = [&](int32_t y) { FillRow(plane, y, wholeRow, color); };
    const auto fade = [&](int32_t y, uint16_t weight) {
      plane.Apply(y, wholeRow, [=](T sample, ptrdiff_t, ptrdiff_t) { return Faded(sample, color, weight); });
    };
    ForEach(bands.firstSolid, fill);
    ForEach(bands.firstFade, [&](int32_t y) { fade(y, bands.FirstWeight(y)); });
    ForEach(bands.lastFade, [&](int32_t y) { fade(y, bands.LastWeight(y)); });
    ForEach(bands.lastSolid, fill);
  });
}

template <class T>
void DrawSides(LumaDriven<T> plane, Bands bands, T color, Scratch<uint16_t>& scratch) {
  // The two fades may overlap, and a column then needs two different weights, so each fade has its
  // own row. Only the columns of a fade are filled, and only those are read below.
  const View<uint16_t> weights = scratch.Take({plane.picture.width, 2});
  uint16_t* const left = weights.Row(0).data();
  uint16_t* const right = weights.Row(1).data();
  ForEach(bands.firstFade, [&](int32_t x) { left[x] = bands.FirstWeight(x); });
  ForEach(bands.lastFade, [&](int32_t x) { right[x] = bands.LastWeight(x); });
  Vectorized([=] {
    const auto fade = [&](int32_t y, Interval columns, const uint16_t* weight) {
      plane.Apply(y, columns,
                  [=](T sample, ptrdiff_t x, ptrdiff_t) { return Faded(sample, color, weight[x]); });
    };
    for (int32_t y = 0; y < plane.picture.height; ++y) {
      FillRow(plane, y, bands.firstSolid, color);
      fade(y, bands.firstFade, left);
      fade(y, bands.lastFade, right);
      FillRow(plane, y, bands.lastSolid, color);
    }
  });
}

Pixel ColorIn(LumaDriven<Pixel>, Pixel color) { return color; }
uint8_t ColorIn(LumaDriven<uint8_t> plane, Pixel color) { return YuvOf(color.word)[plane.index]; }

}  // namespace

CPortraitVideoImageEffect::CPortraitVideoImageEffect() : CBasedVideoImageEffect("portrait") {
  BindInt("portrait_fillcolor", "0xffffffff", [this](uint32_t rgb) { color_ = kOpaqueBlack.WithColor(rgb); });
  Bind("portrait_width", "0xffffffff", width_);
}

void CPortraitVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  ForEachColorPlane(*frame, [&](auto plane) {
    const auto color = ColorIn(plane, color_);
    DrawTopAndBottom(plane, {plane.picture.height, width_}, color);
    DrawSides(plane, {plane.picture.width, width_}, color, weights_);
  });
}

}  // namespace Zolvand
