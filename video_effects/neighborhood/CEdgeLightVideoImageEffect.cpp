/*
 * Replaces each sample by a light looked up from its differences to the right and lower
 * neighbours. Process gets the table for the current level, and LightEdges turns a row into table
 * indices before it writes that row. The last row and column keep their input, as does alpha.
 */
#include "video_effects/neighborhood/CEdgeLightVideoImageEffect.h"

#include <cmath>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"
#include "video_effects/neighborhood/window.h"

namespace Zolvand {
namespace {

// A sample's distances from its right and lower neighbours, as an index into the table of lights.
constexpr uint16_t Gradient(uint8_t across, uint8_t down) { return across << 8 | down; }

// Results above 255 wrap; stored projects rely on it.
std::vector<uint8_t> BuildLights(uint32_t level) {
  // One entry for each pair of byte distances, 65536 in all.
  std::vector<uint8_t> lights(Gradient(255, 255) + 1);
  for (int across = 0; across <= 255; ++across) {
    for (int down = 0; down <= 255; ++down) {
      const double length = std::sqrt(across * across + down * down);
      // At level 3, distances 3 and 4 give 5 * 3 = 15, while 100 and 0 give 300, which wraps to
      // 44. The product can exceed 32 bits, hence the wide cast.
      lights[Gradient(across, down)] = LowByte(static_cast<int64_t>(length * level));
    }
  }
  return lights;
}

// Replaces all but the last row and column by `light(element, the gradients of its channels)`.
template <class T, class Light>
void LightEdges(View<T> picture, Scratch<uint16_t>& scratch, Light light) {
  // Works on bytes, so that the same loop serves planes and BGRA; the right neighbour in the same
  // channel is sizeof(T) bytes on.
  const Plane bytes = ViewAs<uint8_t>(picture);
  const std::span<uint16_t> gradients = scratch.TakeRow(bytes.width);
  Vectorized([=] {
    // Must run from the top down: each row reads the one below, which has to be still unlit.
    for (int32_t y = 0; y + 1 < picture.rows; ++y) {
      const auto row = bytes.Row(y);
      const auto below = bytes.Row(y + 1);
      for (size_t x = 0; x < row.size() - sizeof(T); ++x) {
        gradients[x] = Gradient(Distance(row[x], row[x + sizeof(T)]), Distance(row[x], below[x]));
      }
      const auto out = picture.Row(y);
#pragma GCC unroll 8
      for (int32_t x = 0; x < picture.width - 1; ++x) out[x] = light(out[x], &gradients[x * sizeof(T)]);
    }
  });
}

void LightPixels(Pixels pixels, const uint8_t* lights, Scratch<uint16_t>& scratch) {
  LightEdges(pixels, scratch, [=](Pixel pixel, const uint16_t* gradient) {
    return pixel.WithColor(lights[gradient[0]], lights[gradient[1]], lights[gradient[2]]);
  });
}

// `flat` is what an even area becomes, as its light is 0: black for luma, no colour for chroma.
// The sum wraps at 8 bits.
void LightPlane(Plane plane, uint8_t flat, const uint8_t* lights, Scratch<uint16_t>& scratch) {
  LightEdges(plane, scratch,
             [=](uint8_t, const uint16_t* gradient) -> uint8_t { return lights[*gradient] + flat; });
}

}  // namespace

CEdgeLightVideoImageEffect::CEdgeLightVideoImageEffect() : CBasedVideoImageEffect("edgelight") {
  // Needs no callback to drop the table, because the level is the key under which Process looks it
  // up.
  Bind("edgelight_level", "3", level_);
}

void CEdgeLightVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  // The pointer leads into the cached table, so it must not be kept beyond this frame.
  const uint8_t* lights = lights_.Get(level_, [&] { return BuildLights(level_); }).data();
  DispatchFormat(
      *frame, [&](Pixels pixels) { LightPixels(pixels, lights, gradients_); },
      [&](const YuvPlanes& planes) {
        LightPlane(planes.y, 0, lights, gradients_);
        LightPlane(planes.u, kNeutralChroma, lights, gradients_);
        LightPlane(planes.v, kNeutralChroma, lights, gradients_);
      });
}

}  // namespace Zolvand
