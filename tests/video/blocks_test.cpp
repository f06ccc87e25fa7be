#include "tests/video/pixel_walk.h"

namespace Zolvand::Testing {
namespace {

using Blocks = EffectTest;

void PlainMosaic(TestFrame& frame, Point a, Point b, int step, bool packed) {
  const Size size = SizeOf(frame);
  const auto [left, right] = std::minmax(a.x, b.x);
  const auto [top, bottom] = std::minmax(a.y, b.y);
  if (left < 0 || right > size.width || bottom > size.height || step < (IsBgra(frame) && !packed ? 1 : 2))
    return;
  const int k = step % 32;
  const int c = 1 << k;
  for (int y = top; y < bottom >> k << k; ++y) {
    for (int start = left; start < right >> k << k; start += c) {
      for (int x = start; x < std::min(start + c, size.width); ++x) {
        ForEachByteOf(frame, x, y, [&](uint8_t& byte, int channel) {
          if (IsBgra(frame) || channel == 0 || (x - start) % 4 == 0)
            byte = Sample(frame, channel, start, y - (y - top) % c);
        });
      }
    }
  }
}

TEST_F(Blocks, Mosaic) {
  for (const int step : {0, 1, 2, 3, 4, 33, 34}) {
    for (const auto& c : {std::array{0, 0, 16, 8},
                          {71, 19, 0, 0},
                          {13, 3, 70, 18},
                          {1, 8, 16, 1},
                          {6, 2, 71, 17},
                          {-1, 0, 4, 4}}) {
      ExpectMatches(
          "mosaic",
          Numbers("mosaic", {{"x1", c[0]}, {"y1", c[1]}, {"x2", c[2]}, {"y2", c[3]}, {"step", step}}),
          [&](TestFrame& frame) {
            PlainMosaic(frame, {c[0], c[1]}, {c[2], c[3]}, step, rig.cpuFeatures != 0);
          });
    }
  }
}

void PlainMirage(TestFrame& frame, int width, int alpha, bool packed) {
  const int64_t z = 200 + width;
  if (alpha < 0 || alpha > 100 || z <= 0) return;
  const int64_t step = (200 << 16) / z;
  const auto source = [&](int i, int length) {
    return ((((((z << 16) / 200) * length >> 16) - length) * step >> 1) + i * step) >> 16;
  };
  TestFrame input = frame;
  const Size size = SizeOf(frame);
  ForEachPosition(size, [&](int x, int y) {
    CopyPixel(frame, x, y, input, source(x, size.width), source(y, size.height));
  });
  const int a = ((alpha + 40) << 7) / 100;
  ForEachPosition(size, [&](int x, int y) {
    ForEachByteOf(frame, x, y, [&](uint8_t& byte, int channel) {
      if (channel != 3 || packed) byte = (Sample(input, channel, x, y) * (256 - a) + byte * a) >> 8;
    });
  });
}

TEST_F(Blocks, Mirage) {
  ExpectMatches("mirage", {}, [&](TestFrame& frame) { PlainMirage(frame, 10, 10, rig.cpuFeatures != 0); });
  for (const auto& c : {std::array{0, 0}, {55, 100}, {900, 47}, {-80, 60}, {-200, 10}, {10, 101}, {10, -1}}) {
    ExpectMatches("mirage", Numbers("mirage", {{"width", c[0]}, {"alpha", c[1]}}),
                  [&](TestFrame& frame) { PlainMirage(frame, c[0], c[1], rig.cpuFeatures != 0); });
  }
}

// The constructor reads the CPU bits once: bit 0 or bit 2 chooses the packed BGRA kernels, for as long as the
// effect lives. The packed mosaic makes no cells of two pixels, and the packed mirage blends alpha.
TEST_F(Blocks, KernelsAreChosenWhenTheEffectIsMade) {
  TestFrame frame = TestFrame::Random({PixelFormatBGRA, {16, 8}, 1});
  TestFrame cells = frame;
  ForEachPosition({16, 8}, [&](int x, int y) { cells.PixelAt(x, y) = frame.PixelAt(x & ~1, y & ~1); });
  for (const auto& [features, packed] : {std::pair{1, true}, {2, false}, {4, true}, {0, false}}) {
    rig.UseCpu(features);
    const auto mosaic = Video("mosaic", Numbers("mosaic", {{"x2", 16}, {"y2", 8}, {"step", 1}}));
    const auto mirage = Video("mirage");
    rig.UseCpu(packed ? 0 : kPackedKernelFeatures);
    EXPECT_TRUE(SameFrames(Processed(*mosaic, frame), packed ? frame : cells)) << "CPU bits " << features;
    TestFrame blended = frame;
    PlainMirage(blended, 10, 10, packed);
    EXPECT_TRUE(SameFrames(Processed(*mirage, frame), blended)) << "CPU bits " << features;
  }
}

void PlainWall(TestFrame& frame, double across, double down) {
  const Size size = SizeOf(frame);
  const Size tile{static_cast<int>((size.width << 8) / across) >> 8,
                  static_cast<int>((size.height << 8) / down) >> 8};
  if (tile.height == 0) return;
  const int sx = across * 256;
  const int sy = down * 256;
  ForEachPosition(tile, [&](int x, int y) { CopyPixel(frame, x, y, frame, x * sx >> 8, y * sy >> 8); });
  ForEachPosition({size.width, tile.height}, [&](int x, int y) {
    if (tile.width != 0) CopyPixel(frame, x, y, frame, x % tile.width, y);
  });
  for (int index = 0; index < std::min(frame.GetPlaneCount(), 3); ++index) {
    const Plane plane = WithPadding(frame.Samples(index));
    const int factor = frame.PlaneAt(index).verticalFactor;
    for (int y = tile.height; y < size.height && y / factor < plane.rows; ++y) {
      std::memmove(plane.Row(y / factor).data(), plane.Row(y % tile.height / factor).data(), plane.stride);
    }
  }
}

TEST_F(Blocks, VideoWall) {
  ExpectMatches("videowall", {}, [](TestFrame& frame) { PlainWall(frame, 3, 3); });
  for (const auto& c :
       {std::array{1.0, 1.0}, {2, 2}, {2, 1}, {1.03125, 1.25}, {4.5, 2.5}, {10, 6}, {0.5, 2}, {3, -1}}) {
    ExpectMatches("videowall", Numbers("videowall", {{"horiTiles", c[0]}, {"verTiles", c[1]}}),
                  [&](TestFrame& frame) { PlainWall(frame, std::max(c[0], 1.0), std::max(c[1], 1.0)); });
  }
}

}  // namespace
}  // namespace Zolvand::Testing
