/*
 * Tests effects that lay something over the picture: noise, a spot of light and a coloured border.
 * The plain formulas modify the frame in place and take their colours from a Paint, which holds
 * one colour for BGRA and one for planar formats. The noise formula has to draw random numbers in
 * the effect's order, while the other two depend on exact integer rounding and on the order in
 * which areas are painted.
 */
#include <cmath>
#include <ctime>

#include "framework/random.h"
#include "tests/video/pixel_walk.h"

namespace Zolvand::Testing {
namespace {

using Overlays = EffectTest;

// A colour's bytes in both families.
struct Paint {
  // Indexed by the channel that ForEachByteOf passes: B, G, R, A here and Y, U, V below, where the
  // fourth entry is unused.
  std::array<int, 4> bgra;
  std::array<int, 4> yuv;

  int In(TestFrame& frame, int channel) const { return (IsBgra(frame) ? bgra : yuv)[channel]; }
};

constexpr int kRed = 0xFF0000;
constexpr Paint kRedPaint{{0, 0, 255, 255}, {81, 90, 239}};

void PlainNoise(TestFrame& frame, int shift) {
  RandomGenerator random = ThreadRandom();
  const auto roughen = [&](uint8_t& byte) {
    // Darkens the byte, then adds noise. With shift 8 the factor is 200 / 256, so 100 becomes 78
    // before the noise. The remainder keeps the shift of the random number below 32: 42 acts as
    // 10.
    byte = Clamp((int64_t{byte} * (shift + 2) * 20 >> 8) + (random.Next() >> shift % 32));
  };
  // Planar formats get noise in the luma alone.
  if (!IsBgra(frame)) return ForEachSample(frame, 0, roughen);
  ForEachPixel(frame, [&](uint8_t& b, uint8_t& g, uint8_t& r, uint8_t&) {
    // Red comes first: each call uses up one random number, so another order would give the
    // channels different noise.
    roughen(r);
    roughen(g);
    roughen(b);
  });
}

TEST_F(Overlays, Noise) {
  ExpectMatches("addnoise", {}, [](TestFrame& frame) { PlainNoise(frame, 8); });
  // Pairs of level and shift. The shift is 12 minus the level, but not below 0, so levels 12 and
  // 40 share one.
  for (const auto& c : {std::array{2, 10}, {6, 6}, {12, 0}, {40, 0}, {-2, 14}, {-30, 42}, {-99999, 100011}}) {
    ExpectMatches("addnoise", Numbers("addnoise", {{"level", c[0]}}),
                  [&](TestFrame& frame) { PlainNoise(frame, c[1]); });
  }
}

TEST_F(Overlays, NoiseStaysUntilANewLevelSeedsItFromTheClock) {
  const auto noise = Video("addnoise");
  const TestFrame black({PixelFormatBGRA, {16, 8}});
  const TestFrame first = Processed(*noise, black);
  // Level 4 equals the default, so the existing noise has to stay.
  Set(*noise, {{"addnoise_level", "4"}});
  EXPECT_TRUE(SameFrames(Processed(*noise, black), first));

  const std::time_t before = std::time(nullptr);
  Set(*noise, {{"addnoise_level", "3"}});
  const std::time_t after = std::time(nullptr);
  const TestFrame result = Processed(*noise, black);
  bool seededByClock = false;
  // The clock may tick while the setting is applied, so each second from before to after is tried
  // as the seed.
  for (std::time_t second = before; second <= after; ++second) {
    ThreadRandom().Seed(static_cast<uint32_t>(second));
    TestFrame expected = black;
    PlainNoise(expected, 9);
    seededByClock |= result.DifferenceFrom(expected).empty();
  }
  EXPECT_TRUE(seededByClock);
}

void PlainSpotlight(TestFrame& frame, Point center, int r, uint32_t light, uint32_t density, Paint paint) {
  const Size size = SizeOf(frame);
  // A radius of 1 would make q zero, and the rim divides by q.
  if (center.x > size.width || center.y > size.height || r < 2) return;
  // The rim takes three quarters of the radius: for 33, q is 24 and the evenly lit core has radius
  // 9.
  const int q = 3 * r >> 2;
  const uint32_t p = (density << 16) / 100;
  ForEachPosition(size, [&](int x, int y) {
    const int d2 = (x - center.x) * (x - center.x) + (y - center.y) * (y - center.y);
    // The circle's rightmost and lowest points are left out, its leftmost and topmost are not.
    if (d2 > r * r || x >= center.x + r || y >= center.y + r) return;
    const bool inner = d2 <= (r - q) * (r - q);
    const uint32_t k = r - static_cast<int>(std::sqrt(d2));
    // Colour and light fall off towards the edge. For radius 33, density 50 and light 51, a
    // distance of 21 gives k = 12, a = 12 * 1365 = 16380 and 25 of added light.
    const uint32_t a = inner ? p : k * (p / q);
    const uint32_t added = inner ? light : k * ((light << 8) / q) >> 8;
    ForEachByteOf(frame, x, y, [&](uint8_t& byte, int channel) {
      const uint32_t mixed = (byte * (65536 - a) + paint.In(frame, channel) * a) >> 16;
      // Alpha stays as it was, and chroma takes the colour without the light. The sum is unsigned:
      // with light -25, a mixed value of 100 becomes 75, but 10 wraps round and ends at 255.
      if (channel != 3) byte = std::min(mixed + (IsBgra(frame) || channel == 0 ? added : 0), 255U);
    });
  });
}

TEST_F(Overlays, Spotlight) {
  ExpectMatches("spotlight", Numbers("spotlight", {{"x", 2}, {"y", 3}}), [](TestFrame& frame) {
    PlainSpotlight(frame, {2, 3}, 200, 128, 40, {{255, 255, 255}, {235, 128, 128}});
  });
  for (const auto& c : {std::array{35, 9, 33, 20, 50},
                        {4, 4, 5, 0, 100},
                        {71, 19, 50, 100, 0},
                        {1, 1, 2, 10, 30},
                        {9, 5, 30, -10, 250},
                        {1, 1, 1, 50, 50},
                        {1, 1, 0, 50, 50},
                        {7, 7, 3000, 9, 9}}) {
    const Settings settings = Numbers(
        "spotlight",
        {{"x", c[0]}, {"y", c[1]}, {"r", c[2]}, {"brightness", c[3]}, {"density", c[4]}, {"color", kRed}});
    ExpectMatches("spotlight", settings, [&](TestFrame& frame) {
      PlainSpotlight(frame, {c[0], c[1]}, c[2], c[3] * 256 / 100, c[4], kRedPaint);
    });
  }
}

void PlainPortrait(TestFrame& frame, int64_t width, Paint paint) {
  // Distinct from a weight of 256, which gives the same colour but sets alpha to 255 instead of
  // the paint's own value.
  constexpr int kSolid = -1;
  const auto draw = [&](int x, int y, int t) {
    ForEachByteOf(frame, x, y, [&](uint8_t& byte, int channel) {
      const int color = paint.In(frame, channel);
      byte = t == kSolid ? color : channel == 3 ? 255 : (byte * (256 - t) + color * t) >> 8;
    });
  };
  const auto forEachBand = [&](int64_t length, auto visit) {
    const int64_t s = width >> 4;
    // On a side shorter than the border, the two fades overlap and a pixel is blended twice. Width
    // 0 makes the loops empty, so nothing is divided by it.
    const int64_t limit = std::min(width + s, length);
    for (int64_t i = 0; i < std::min(s, length); ++i) visit(i, kSolid);
    // For width 33 on a long side, positions 0 and 1 are solid, and the weight then falls from 256
    // to 7 at position 34.
    for (int64_t i = s; i < limit; ++i) visit(i, ((limit - i) << 8) / width);
    // Not a mirror image of the fade above: for width 33 the weight rises from 0 to 249 just
    // before the solid edge.
    for (int64_t i = length - limit; i < length - s; ++i) visit(i, 256 - ((length - i - s) << 8) / width);
    for (int64_t i = std::max<int64_t>(length - s, 0); i < length; ++i) visit(i, kSolid);
  };
  const Size size = SizeOf(frame);
  forEachBand(size.height, [&](int y, int t) {
    for (int x = 0; x < size.width; ++x) draw(x, y, t);
  });
  // Runs after the rows, so the corners are blended a second time and the solid columns cover what
  // the rows painted.
  for (int y = 0; y < size.height; ++y) forEachBand(size.width, [&](int x, int t) { draw(x, y, t); });
}

TEST_F(Overlays, Portrait) {
  ExpectMatches("portrait", {}, [](TestFrame& frame) {
    PlainPortrait(frame, 200, {{0, 0, 0, 0}, {16, 128, 128}});
  });
  for (const int width : {0, 1, 3, 8, 17, 33, 50, -1}) {
    // As unsigned, -1 becomes a width of 4294967295, whose solid part alone covers the whole
    // picture.
    ExpectMatches("portrait", Numbers("portrait", {{"width", width}, {"fillcolor", kRed}}),
                  [&](TestFrame& frame) { PlainPortrait(frame, static_cast<uint32_t>(width), kRedPaint); });
  }
}

}  // namespace
}  // namespace Zolvand::Testing
