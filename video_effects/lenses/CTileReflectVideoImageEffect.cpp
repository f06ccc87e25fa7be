#include "video_effects/lenses/CTileReflectVideoImageEffect.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

using Turn = CTileReflectVideoImageEffect::Turn;

constexpr int32_t kFractionBits = 15;
constexpr int32_t kRightAngle = 90;
constexpr int32_t kTileDegrees = 180;  // a tile spans one period of the tangent

using Tangents = std::array<int32_t, kRightAngle + 1>;

double Radians(int32_t degrees) { return degrees % 360 * std::numbers::pi / 180; }

int32_t Fixed(double value) { return static_cast<int32_t>(std::lround(value * (1 << kFractionBits))); }

Turn TurnBy(int32_t degrees) {
  return {Fixed(std::sin(Radians(degrees))), Fixed(std::cos(Radians(degrees)))};
}

// For 0 to 90 degrees. Stored projects rely on the entries that are not the rounded tangent.
Tangents MakeTangents() {
  constexpr std::pair<int32_t, int32_t> kOddEntries[] = {{21, 12579}, {37, 24693}, {84, 311766}, {89, 0}};
  Tangents tangents{};
  for (int32_t degrees = 0; degrees < kRightAngle; ++degrees) {
    tangents[degrees] = Fixed(std::tan(Radians(degrees)));
  }
  for (const auto& [degrees, tangent] : kOddEntries) tangents[degrees] = tangent;
  return tangents;
}

// The products wrap at 32 bits, which shapes the tiles of large frames.
struct TileGrid {
  Turn turn;
  int32_t tileFactor;
  int32_t curvature;
  Tangents tangents = MakeTangents();

  Point Turned(Point point, int32_t sine) const {
    return {WrappingSub(WrappingMul(point.x, turn.cosine), WrappingMul(point.y, sine)),
            WrappingAdd(WrappingMul(point.x, sine), WrappingMul(point.y, turn.cosine))};
  }

  // From a fixed-point offset along one of the grid's axes to the whole pixel that the glass shows there.
  int32_t Refracted(int32_t offset) const {
    int32_t phase = WrappingMul(tileFactor, offset) >> (kFractionBits + 8);  // -256 to 255 degrees
    if (phase < -kRightAngle) phase += kTileDegrees;
    if (phase > kRightAngle) phase -= kTileDegrees;
    const int32_t tangent = phase < 0 ? -tangents[-phase] : tangents[phase];
    return WrappingAdd(WrappingMul(WrappingMul(tangent, curvature), curvature), offset) >> kFractionBits;
  }

  Point SourceOf(Point pixel, Size picture) const {
    const Point center{picture.width / 2, picture.height / 2};
    const Point onGrid = Turned({pixel.x - center.x, pixel.y - center.y}, -turn.sine);
    const Point source = Turned({Refracted(onGrid.x), Refracted(onGrid.y)}, turn.sine);
    return Wrapped((source.x >> kFractionBits) + center.x, (source.y >> kFractionBits) + center.y, picture);
  }
};

}  // namespace

CTileReflectVideoImageEffect::CTileReflectVideoImageEffect() : CCoordinateMapEffect("tilereflect") {
  BindInt("tilereflect_angle", "30", [this](int32_t degrees) { Reshape(turn_, TurnBy(degrees)); });
  BindInt("tilereflect_size", "30",
          [this](int32_t size) { Reshape(tileFactor_, kTileDegrees * 256 / (size == 0 ? 1 : size)); });
  BindShape("tilereflect_curvature", "30", curvature_);
}

CoordinateMap CTileReflectVideoImageEffect::BuildMap(const MapLayout& layout) const {
  const TileGrid grid{turn_, tileFactor_, curvature_};
  return {layout, layout.Whole(),
          [&](CoordinateMap& map, Point pixel) { map.Take(pixel, grid.SourceOf(pixel, layout.picture)); }};
}

}  // namespace Zolvand
