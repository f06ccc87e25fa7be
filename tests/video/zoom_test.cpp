/*
 * Checks the "magnifier" and "radiate" effects against PlainMagnifier and PlainRadiate, which
 * compute the expected picture pixel by pixel. Both read from a copy of the frame while writing to
 * the frame itself, so no result feeds into a later one. Their `packed` argument selects the
 * arithmetic of the packed BGRA kernels, whose rounding or bias can differ, and the tests derive
 * it from the CPU bits in force when the effect is made.
 */
#include "tests/video/pixel_walk.h"

namespace Zolvand::Testing {
namespace {

using Zoom = EffectTest;

struct Glass {
  int x, y, r;
  double scale;
};

// Takes a position in 65536ths of a pixel and blends four samples with 8-bit weights. Packed
// rounds down after each of its three blends, the other form only once, so they can differ:
// samples 1, 2 over 2, 3 at the halfway point give 1 when packed and 2 otherwise.
int Interpolated(TestFrame& input, int channel, int fx, int fy, bool packed) {
  const PlaneRecord& record = input.PlaneAt(IsBgra(input) ? 0 : channel);
  const auto p = [&](int right, int down) {
    // Neighbours are the next samples of the plane, which in a subsampled plane lie more than one
    // frame pixel away.
    return Sample(input, channel, (fx >> 16) + right * record.pixelsPerUnit,
                  (fy >> 16) + down * record.verticalFactor);
  };
  const int wx = fx >> 8 & 255;
  const int wy = fy >> 8 & 255;
  if (packed) {
    const int top = (p(0, 0) * 256 + (p(1, 0) - p(0, 0)) * wx) >> 8;
    const int bottom = (p(0, 1) * 256 + (p(1, 1) - p(0, 1)) * wx) >> 8;
    return (top * 256 + (bottom - top) * wy) >> 8;
  }
  // The four weights always add up to 256; wx = wy = 128 makes each of them 64.
  const int w11 = wx * wy >> 8;
  return (p(0, 0) * (256 - wx - wy + w11) + p(1, 0) * (wx - w11) + p(0, 1) * (wy - w11) + p(1, 1) * w11) >> 8;
}

void PlainMagnifier(TestFrame& frame, Glass g, bool packed) {
  const Size size = SizeOf(frame);
  if (g.x > size.width || g.y > size.height || g.scale <= 1 || g.r > size.width / 2 || g.r > size.height / 2)
    return;
  const bool bilinear = g.scale > 2;
  // A clipped box starts at 1 instead of 0 here, but its size below is still counted from 0.
  const int cutStart = bilinear && IsBgra(frame) ? 1 : 0;
  const int x0 = g.r > g.x ? cutStart : g.x - g.r;
  const int y0 = g.r > g.y ? cutStart : g.y - g.r;
  const int bw = g.r > g.x ? g.r + g.x : std::min(2 * g.r, size.width - x0);
  const int bh = g.r > g.y ? g.r + g.y : std::min(2 * g.r, size.height - y0);
  const int step = (bilinear ? 65536 : 256) / g.scale;
  // Half of the enlarged box's excess centres the view, hence the extra bit in the shifts below. A
  // box of 200 at scale 2 gives (400 - 200) * 128 = 25600, and 25600 >> 9 is 50.
  const int left = (static_cast<int>(bw * g.scale) - bw) * step;
  const int top = (static_cast<int>(bh * g.scale) - bh) * step;
  TestFrame input = frame;
  ForEachPosition({bw, bh}, [&](int i, int j) {
    const int x = x0 + i;
    const int y = y0 + j;
    if ((x - g.x) * (x - g.x) + (y - g.y) * (y - g.y) >= g.r * g.r) return;
    if (!bilinear)
      return CopyPixel(frame, x, y, input, (left >> 9) + x0 + (i * step >> 8),
                       (top >> 9) + y0 + (j * step >> 8));
    ForEachByteOf(frame, x, y, [&](uint8_t& byte, int channel) {
      byte = Interpolated(input, channel, (left >> 1) + (x0 << 16) + i * step,
                          (top >> 1) + (y0 << 16) + j * step, packed && IsBgra(frame));
    });
  });
}

TEST_F(Zoom, Magnifier) {
  // Scale 1 must change nothing, 1.3 and 2 copy the nearest pixel, and 2.5 and 11 interpolate.
  for (const double scale : {1.0, 1.3, 2.0, 2.5, 11.0}) {
    for (const Glass g :
         {Glass{30, 9, 9, scale}, {2, 1, 4, scale}, {70, 18, 8, scale}, {5, 4, 2, scale}, {1, 2, 1, scale}}) {
      ExpectMatches("magnifier", Numbers("magnifier", {{"x", g.x}, {"y", g.y}, {"r", g.r}, {"scale", scale}}),
                    [&](TestFrame& frame) { PlainMagnifier(frame, g, rig.cpuFeatures != 0); });
    }
  }
}

TEST_F(Zoom, MagnifierDoublesTheMiddleOfItsBox) {
  TestFrame frame = TestFrame::Random({PixelFormatBGRA, {640, 480}});
  TestFrame result = Processed(
      *Video("magnifier", Numbers("magnifier", {{"x", 100}, {"y", 100}, {"r", 100}, {"scale", 2}})), frame);
  // Pixel 0 is exactly one radius from the centre and so stays outside the glass.
  for (int i = 1; i < 200; ++i) {
    EXPECT_EQ(result.PixelAt(i, 100), frame.PixelAt(50 + i / 2, 100));
    EXPECT_EQ(result.PixelAt(100, i), frame.PixelAt(100, 50 + i / 2));
  }
}

void PlainRadiate(TestFrame& frame, int64_t cx, int64_t cy, int level, bool packed) {
  TestFrame input = frame;
  // Level 2100 gives a bias of 262, of which the packed form keeps 6.
  const int bias = packed && IsBgra(frame) ? level >> 3 & 255 : level >> 3;
  ForEachPosition(SizeOf(frame), [&](int x, int y) {
    ForEachByteOf(frame, x, y, [&](uint8_t& byte, int channel) {
      if (channel == 3) return;
      int64_t dx = (x - cx) * 256;
      int64_t dy = (y - cy) * 256;
      // Seventeen samples are summed but divided by 16, so a flat 160 becomes 170 before the bias.
      int sum = byte;
      for (int k = 0; k < 16; ++k) {
        // Each step removes about level / 16384 of the remaining distance to the centre. A
        // negative level moves outwards, and one above 16384 overshoots the centre.
        dx -= (dx >> 4) * level >> 10;
        dy -= (dy >> 4) * level >> 10;
        sum += Sample(input, channel, (cx * 256 + dx + 256) >> 8, (cy * 256 + dy + 256) >> 8);
      }
      byte = Clamp((sum >> 4) + (IsBgra(frame) || channel == 0 ? bias : 0));
    });
  });
}

TEST_F(Zoom, Radiate) {
  ExpectMatches("radiate", {},
                [&](TestFrame& frame) { PlainRadiate(frame, 300, 300, 300, rig.cpuFeatures != 0); });
  for (const auto& c :
       {std::array{30, 9, 300}, {3, 2, 0}, {-9, 40, 700}, {50, 5, 2100}, {8, 8, 20000}, {20, 4, -400}}) {
    ExpectMatches("radiate", Numbers("radiate", {{"x", c[0]}, {"y", c[1]}, {"level", c[2]}}),
                  [&](TestFrame& frame) { PlainRadiate(frame, c[0], c[1], c[2], rig.cpuFeatures != 0); });
  }
}

// Bit 0 or bit 2 at construction chooses the packed BGRA kernels, whatever the bits are later.
TEST_F(Zoom, KernelsAreChosenWhenTheEffectIsMade) {
  const Glass glass{30, 9, 9, 2.5};
  constexpr int kLevel = 2100;  // the packed kernel adds only the low byte of its bias
  const TestFrame frame = TestFrame::Random({PixelFormatBGRA, {71, 19}, 3});
  for (const auto& [features, packed] : {std::pair{1, true}, {2, false}, {4, true}, {0, false}}) {
    rig.UseCpu(features);
    const auto magnifier =
        Video("magnifier",
              Numbers("magnifier", {{"x", glass.x}, {"y", glass.y}, {"r", glass.r}, {"scale", glass.scale}}));
    const auto radiate = Video("radiate", Numbers("radiate", {{"x", 20}, {"y", 4}, {"level", kLevel}}));
    // Switches to the opposite choice after construction, so an effect that consulted the bits
    // while processing would fail the comparison.
    rig.UseCpu(packed ? 0 : kPackedKernelFeatures);
    TestFrame magnified = frame;
    PlainMagnifier(magnified, glass, packed);
    EXPECT_TRUE(SameFrames(Processed(*magnifier, frame), magnified)) << "CPU bits " << features;
    TestFrame blurred = frame;
    PlainRadiate(blurred, 20, 4, kLevel, packed);
    EXPECT_TRUE(SameFrames(Processed(*radiate, frame), blurred)) << "CPU bits " << features;
  }
}

}  // namespace
}  // namespace Zolvand::Testing
