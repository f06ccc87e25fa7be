/*
 * Tests effects that move pixels about: bulges, swirls, inversion in a circle, bent tiles and
 * random scatter. The plain formulas compute a source position for an output pixel and fetch it
 * with CopyPixel, which brings the chroma along. Their integer widths, shifts and float roundings
 * are part of the expected result, so rewriting an expression in an equivalent form can change
 * pixels. Two tests also reuse one effect object over several frames, to pin down when its stored
 * map or pattern is renewed.
 */
#include <cmath>
#include <numbers>

#include "framework/random.h"
#include "tests/video/pixel_walk.h"

namespace Zolvand::Testing {
namespace {

using Lenses = EffectTest;

struct Lens {
  int x, y, r;
  double scale;

  Settings For(const std::string& effect) const {
    return Numbers(effect, {{"x", x}, {"y", y}, {"r", r}, {"scale", scale}});
  }

  // Visits the square around the centre, clipped to the picture. Column x - r belongs to it and x
  // + r does not, so a radius of 0 or less visits nothing. A centre exactly at the width or height
  // still counts, and a negative one is not turned away here.
  template <class Visit>
  void ForEachInBox(Size size, Visit visit) const {
    if (x > size.width || y > size.height) return;
    ForEachPosition(size, [&](int column, int row) {
      if (column >= x - r && column < x + r && row >= y - r && row < y + r) visit(column, row);
    });
  }
};

// Includes a radius far larger than the lens's distance from the corner, negative scales that push
// sources outwards, and scale 0, which leaves positions unmoved.
constexpr Lens kLenses[] = {{30, 9, 8, 1},   {33, 10, 25, 0.4}, {2, 2, 7, -0.8}, {71, 19, 13, 2.5},
                            {5, 4, 300, -2}, {8, 3, 3, 0},      {1, 1, 1, 9}};

void Whiten(TestFrame& frame, int x, int y) {
  ForEachByteOf(frame, x, y, [&](uint8_t& byte, int channel) {
    byte = IsBgra(frame) ? 255 : channel == 0 ? 235 : 128;
  });
}

// The remainder of a negative value is negative in C++, so the length is added before a second
// remainder: -1 with length 91 gives 90.
int Modulo(int64_t value, int length) { return static_cast<int>((value % length + length) % length); }

TEST_F(Lenses, Spherize) {
  for (const Lens lens : kLenses) {
    ExpectMatches("spherize", lens.For("spherize"), [&](TestFrame& frame) {
      TestFrame input = frame;
      lens.ForEachInBox(SizeOf(frame), [&](int x, int y) {
        int64_t dx = x - lens.x;
        int64_t dy = y - lens.y;
        // The centre is left out because a negative scale would raise 0 to a negative power.
        // Corners of the box beyond the radius keep their offset and so copy themselves.
        if (const int64_t d2 = dx * dx + dy * dy; d2 != 0 && d2 <= lens.r * lens.r) {
          // The factor is in 1/256. With radius 8 and scale 1, an offset of 4 gives 0.5 * 256 =
          // 128, and the pixel shows the one at offset 2. The shift rounds down, so at 128 an
          // offset of 1 becomes 0 but -1 stays -1.
          const auto f = static_cast<int64_t>(std::pow(std::sqrt(d2) / lens.r, lens.scale) * 256);
          dx = f * dx >> 8;
          dy = f * dy >> 8;
        }
        if (Inside(SizeOf(frame), lens.x + dx, lens.y + dy)) {
          CopyPixel(frame, x, y, input, lens.x + dx, lens.y + dy);
        } else if (!IsBgra(frame)) {
          // Sources outside the picture turn white in planar formats; a BGRA pixel keeps its
          // value.
          Whiten(frame, x, y);
        }
      });
    });
  }
}

void PlainSwirl(TestFrame& frame, Lens lens, bool replay) {
  TestFrame input = frame;
  lens.ForEachInBox(SizeOf(frame), [&](int x, int y) {
    const float d = std::sqrt((x - lens.x) * (x - lens.x) + (y - lens.y) * (y - lens.y));
    const float r = lens.r;
    // The corners of the box lie outside the disc. A first pass skips them, a replayed map writes
    // them from their own position.
    if (d >= r) return replay ? CopyPixel(frame, x, y, input, x, y) : void();
    const float nx = (x - lens.x) / r;
    const float ny = (y - lens.y) / r;
    // The turn is zero at 0.7 of the radius and at the rim, and changes direction between inside
    // and outside of 0.7. For radius 8 and scale 1, the pixel 4 to the right of the centre (30, 9)
    // gets -0.2 radians and shows (33, 8).
    const float angle = 2 * (std::sqrt(nx * nx + ny * ny) - 0.7) * ((r - d) * lens.scale / lens.r);
    const float s = std::sin(double{angle});
    const float c = std::cos(double{angle});
    // Conversion to int drops the fraction towards zero, so a source at -0.5 becomes 0 and still
    // counts as inside.
    const int column = (nx * c - ny * s) * r + lens.x;
    const int row = (nx * s + ny * c) * r + lens.y;
    Inside(SizeOf(frame), column, row) ? CopyPixel(frame, x, y, input, column, row) : Whiten(frame, x, y);
  });
}

TEST_F(Lenses, Swirl) {
  for (const Lens lens : kLenses) {
    ExpectMatches("rotate", lens.For("rotate"), [&](TestFrame& frame) { PlainSwirl(frame, lens, false); });
  }
}

TEST_F(Lenses, SwirlReplaysItsMapUntilAValueChanges) {
  Lens lens{30, 20, 17, 4};
  const auto swirl = Video("rotate", lens.For("rotate"));
  const auto expect = [&](bool replay, int32_t padding) {
    TestFrame frame = TestFrame::Random({PixelFormatYUV420P, {64, 48}, padding});
    const TestFrame result = Processed(*swirl, frame);
    PlainSwirl(frame, lens, replay);
    EXPECT_TRUE(SameFrames(result, frame)) << "padding " << padding;
  };
  expect(false, 0);
  // Setting equal values has to keep the map, even though the next frame has other padding; moving
  // the centre afterwards has to rebuild it.
  Set(*swirl, lens.For("rotate"));
  expect(true, 1);
  lens.x = 41;
  Set(*swirl, lens.For("rotate"));
  expect(false, 2);
}

TEST_F(Lenses, SenselessDiscsChangeNothing) {
  for (const char* name : {"spherize", "rotate"}) {
    for (const Lens lens : {Lens{4, 4, 0, 1}, {4, 4, -3, 1}, {-1, 4, 9, 1}, {4, 20, 9, 1}}) {
      ExpectMatches(name, lens.For(name), [](TestFrame&) {});
    }
  }
  // 1e60 exceeds the range of float, so PlainSwirl's angle cannot serve as the reference and an
  // unchanged frame is expected.
  ExpectMatches("rotate", Lens{4, 4, 4, 1e60}.For("rotate"), [](TestFrame&) {});
}

TEST_F(Lenses, MirrorInvert) {
  for (const int amount : {100, 37, 0, -250}) {
    const auto invert = Video("mirrorinvert", Numbers("mirrorinvert", {{"amount", amount}}));
    for (const PixelFormat format : kFilterFormats) {
      TestFrame input = TestFrame::Random({format, {91, 67}, 1});
      TestFrame expected = input;
      ForEachPosition({91, 67}, [&](int x, int y) {
        const int dx = x - 45;
        const int dy = y - 33;
        // 33 * 33 / 100 is cut to 10 first. With amount 100, an offset of 10 gives k = 256000 /
        // 100 = 2560, a source offset of 100, and 145 wraps to column 54. The maximum avoids a
        // division by zero at the centre, and amount 0 shows the centre pixel everywhere.
        const int k = 33 * 33 / 100 * amount * 256 / std::max(dx * dx + dy * dy, 1);
        CopyPixel(expected, x, y, input, Modulo((dx * k >> 8) + 45, 91), Modulo((dy * k >> 8) + 33, 67));
      });
      EXPECT_TRUE(SameFrames(Processed(*invert, input), expected)) << amount;
    }
  }
}

int64_t Tangent(int degrees) {
  if (degrees < 0) return -Tangent(-degrees);
  if (degrees >= 89) return 0;
  // These three values differ by one from the rounded tangent: 21 degrees would round to 12578.
  const int odd = degrees == 21 ? 12579 : degrees == 37 ? 24693 : degrees == 84 ? 311766 : 0;
  return odd != 0 ? odd : std::llround(std::tan(degrees * std::numbers::pi / 180) * 32768);
}

void PlainTiles(TestFrame& frame, int64_t s, int64_t c, int64_t k, int64_t q) {
  const auto low32 = [](int64_t value) { return static_cast<int32_t>(value); };
  const auto bent = [&](int64_t u) {
    // The product keeps its low 32 bits, and the top nine become degrees. For k = 1536, q = 30 and
    // u = 28378, `a` is 5, the tangent 2867, and the result (2867 * 900 + 28378) >> 15 = 79.
    int a = low32(k * u) >> 23;
    // Folds the angle into -90 to 90 in steps of 180, the period of the tangent: -100 becomes 80.
    if (a < -90) a += (-91 - a) / 180 * 180 + 180;
    if (a > 90) a -= 180 + (a - 91) / 180 * 180;
    return low32(Tangent(a) * q * q + u) >> 15;
  };
  TestFrame input = frame;
  const Size size = SizeOf(frame);
  ForEachPosition(size, [&](int x, int y) {
    const int dx = x - size.width / 2;
    const int dy = y - size.height / 2;
    const int lu = bent(dx * c + dy * s);
    const int lv = bent(dy * c - dx * s);
    // Turns the bent coordinates back by the same angle before the centre is added and the
    // position wraps round the picture.
    CopyPixel(frame, x, y, input, Modulo((low32(c * lu - s * lv) >> 15) + size.width / 2, size.width),
              Modulo((low32(s * lu + c * lv) >> 15) + size.height / 2, size.height));
  });
}

TEST_F(Lenses, TileReflect) {
  ExpectMatches("tilereflect", {}, [](TestFrame& frame) { PlainTiles(frame, 11743, 25466, 1, 8); });
  const struct {
    int angle, size, curvature, sine, cosine, factor;
  } cases[] = {{30, 30, 30, 16384, 28378, 1536},       {-30, 7, 3, -16384, 28378, 6582},
               {150, -20, 1000, 16384, -28378, -2304}, {-180, 90, 2, 0, -32768, 512},
               {390, 0, 5, 16384, 28378, 46080},       {-90, 11, 0, -32768, 0, 4189}};
  // Sine and cosine are scaled by 32768. The factor is 46080 divided by the size and cut to an
  // integer, so 7 gives 6582; size 0 counts as 1.
  for (const auto& c : cases) {
    ExpectMatches("tilereflect",
                  Numbers("tilereflect", {{"angle", c.angle}, {"size", c.size}, {"curvature", c.curvature}}),
                  [&](TestFrame& frame) { PlainTiles(frame, c.sine, c.cosine, c.factor, c.curvature); });
  }
}

Settings Scatter(int horizontal, int vertical, int level) {
  return Numbers("atomize", {{"ishorizontal", horizontal}, {"isvertical", vertical}, {"level", level}});
}

TEST_F(Lenses, AtomizeDrawsOneNumberForEachPixel) {
  for (const auto& c :
       {std::array{1, 0, 5}, {2, 1, 3}, {1, 1, 9}, {1, 1, 1}, {1, 1, -1}, {0, 0, 10}, {1, 1, 0}}) {
    ExpectMatches("atomize", Scatter(c[0], c[1], c[2]), [&](TestFrame& frame) {
      if (c[2] == 0) return;
      RandomGenerator random = ThreadRandom();
      ForEachPosition(SizeOf(frame), [&](int x, int y) {
        // One number is drawn even if neither direction is on, so the sequence stays in step with
        // the pixels. Level 5 gives offsets 0 to 4, and -1 divides by 4294967295.
        const int off = random.Next() % static_cast<unsigned>(c[2]);
        CopyPixel(frame, x, y, frame, x + (c[0] == 1 ? off : 0), y + (c[1] == 1 ? off : 0));
      });
    });
  }
}

TEST_F(Lenses, AtomizeKeepsItsPatternUntilAValueChanges) {
  const auto atomize = Video("atomize", Scatter(1, 1, 6));
  const TestFrame frame = TestFrame::Random({PixelFormatYUV420P, {32, 16}});
  const TestFrame first = Processed(*atomize, frame);
  Set(*atomize, {{"atomize_level", "6"}, {"duration", "9"}});
  EXPECT_TRUE(SameFrames(Processed(*atomize, frame), first));
  // The level ends at 6 again, yet passing through 7 is enough to renew the pattern.
  Set(*atomize, {{"atomize_level", "7"}, {"atomize_level", "6"}});
  EXPECT_FALSE(SameFrames(Processed(*atomize, frame), first));
}

}  // namespace
}  // namespace Zolvand::Testing
