/*
 * Tests filters that compute a sample from its neighbours. The plain versions hand FilterChannels
 * a function of channel and position, or walk whole pixels where the channels have to be combined.
 * Samples whose window leaves the channel keep their input value, and which ones these are depends
 * on where the filter anchors its window. Results are clamped in some filters and wrap in others,
 * and the final test covers frames too large to copy.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/support/effect_test.h"
#include "tests/video/channels.h"

namespace Zolvand::Testing {
namespace {

using NeighborhoodFilters = EffectTest;
using std::to_string;

auto PlainConvolution(std::array<int, 9> weights, int shift, int passes) {
  return [=](TestFrame& frame) {
    // A pass works on the result of the one before, and a count of 0 or less leaves the frame
    // alone.
    for (int pass = 0; pass < passes; ++pass) {
      FilterChannels(frame, 4, [&](Channel in, int x, int y) -> int {
        if (!in.Holds(x - 1, y - 1) || !in.Holds(x + 1, y + 1)) return in(x, y);
        int sum = 0;
        ForEachPosition({3, 3}, [&](int i, int j) { sum += weights[3 * j + i] * in(x + i - 1, y + j - 1); });
        // The blur weights add up to 16, so a shift by 4 keeps flat areas: 100 gives 1600 >> 4 =
        // 100. The sharpening weights add up to 1 and need no shift, but can go below 0 or above
        // 255, hence the clamp.
        return Clamp(sum >> shift);
      });
    }
  };
}

TEST_F(NeighborhoodFilters, BlurAndSharpenRepeat) {
  for (const int count : {-1, 0, 1, 3}) {
    ExpectMatches("simple_gauss_blur", {{"blur_count", to_string(count)}},
                  PlainConvolution({1, 2, 1, 2, 4, 2, 1, 2, 1}, 4, count));
    ExpectMatches("simple_laplacian_sharpen", {{"sharpen_count", to_string(count)}},
                  PlainConvolution({-1, -1, -1, -1, 9, -1, -1, -1, -1}, 0, count));
  }
}

TEST_F(NeighborhoodFilters, PassesAreBounded) {
  const TestFrame frame = TestFrame::Random({PixelFormatYUV420P, {8, 6}});
  TestFrame expected = frame;
  // The largest int has to give the same picture as 1000 passes, on a frame small enough to
  // compute them quickly.
  PlainConvolution({1, 2, 1, 2, 4, 2, 1, 2, 1}, 4, 1000)(expected);
  EXPECT_TRUE(
      SameFrames(Processed(*Video("simple_gauss_blur", {{"blur_count", "2147483647"}}), frame), expected));
}

TEST_F(NeighborhoodFilters, EdgeLightWraps) {
  for (const int level : {0, 3, 1000, -1}) {
    ExpectMatches("edgelight", {{"edgelight_level", to_string(level)}}, [&](TestFrame& frame) {
      FilterChannels(frame, 3, [&](Channel in, int x, int y) -> int64_t {
        // Looks right and down, so the last column and the last row keep their input.
        if (!in.Holds(x + 1, y + 1)) return in(x, y);
        const int across = in(x, y) - in(x + 1, y);
        const int down = in(x, y) - in(x, y + 1);
        // The level is taken as unsigned, which makes -1 a factor of 4294967295.
        const double light = std::sqrt(across * across + down * down) * static_cast<uint32_t>(level);
        // The value is not clamped. Chroma gets 128 added, so that an area without edges comes out
        // neutral.
        return static_cast<int64_t>(light) + (IsBgra(frame) || in.index == 0 ? 0 : 128);
      });
    });
  }
}

TEST_F(NeighborhoodFilters, EdgeLightFollowsALevelSetBetweenFrames) {
  TestFrame step = TestFrame::Flat({PixelFormatYUV420P, {2, 2}}, {0, 0, 0});
  step.At(0, 1, 0) = 100;
  const auto edgeLight = Video("edgelight");
  // The step of 100 to the right neighbour at level 3 would be 300, which wraps to 300 - 256 = 44.
  // Level 2 gives 200 and needs no wrap.
  EXPECT_EQ(Processed(*edgeLight, step).At(0, 0, 0), 44);
  Set(*edgeLight, {{"edgelight_level", "2"}});
  EXPECT_EQ(Processed(*edgeLight, step).At(0, 0, 0), 200);
}

// The window of result (x, y) has its top-left corner at (x, y - rise).
auto PlainExtreme(int rise, bool maximum) {
  return [=](TestFrame& frame) {
    FilterChannels(frame, 3, [&](Channel in, int x, int y) {
      uint8_t result = in(x, y);
      // With a rise of 2 the top two rows keep their input, with a rise of 0 the bottom two; the
      // right two columns do in both cases.
      if (!in.Holds(x, y - rise) || !in.Holds(x + 2, y - rise + 2)) return result;
      ForEachPosition({3, 3}, [&](int i, int j) {
        const uint8_t sample = in(x + i, y - rise + j);
        result = maximum ? std::max(result, sample) : std::min(result, sample);
      });
      return result;
    });
  };
}

TEST_F(NeighborhoodFilters, DilateAndErodeKeepTheirOffsets) {
  ExpectMatches("dilate", {}, PlainExtreme(2, true));
  ExpectMatches("erode", {}, PlainExtreme(0, false));
}

void PlainStrokePixels(TestFrame& frame, uint32_t threshold) {
  TestFrame input = frame;
  const auto gray = [&](int x, int y) {
    const Pixel pixel = input.PixelAt(x, y);
    return (pixel.B() + pixel.G() + pixel.R()) / 3;
  };
  ForEachPosition({SizeOf(frame).width - 2, SizeOf(frame).height - 2}, [&](int x, int y) {
    // The neighbours above, left, right and below the pixel at (x + 1, y + 1), which is itself
    // left out. The outermost pixels are never written.
    std::array v{gray(x + 1, y), gray(x, y + 1), gray(x + 2, y + 1), gray(x + 1, y + 2)};
    std::ranges::sort(v);
    // Sorting makes v[2] at least v[1], so this cannot go below zero. Grays 10, 20, 40 and 50 give
    // 2 * 40 - 20 + 40 = 100, which a threshold of 100 still leaves white.
    const uint32_t contrast = 2 * (v[3] - v[0]) - v[1] + v[2];
    frame.PixelAt(x + 1, y + 1) = {contrast > threshold ? 0u : 0xFFFFFFu};
  });
}

auto PlainStroke(uint32_t threshold) {
  return [=](TestFrame& frame) {
    if (frame.GetPixelFormat() == PixelFormatYUV410P) return;
    if (IsBgra(frame)) return PlainStrokePixels(frame, threshold);
    // Both chroma planes get one fixed tint, padding included; the drawing itself is in the luma.
    Fill(WithPadding(frame.Samples(1)), 117);
    Fill(WithPadding(frame.Samples(2)), 136);
    FilterChannels(frame, 1, [&](Channel in, int x, int y) -> int {
      if (y < 2) return in(x, y);
      // Compares with the row above: at threshold 32 a difference of 8 stays white and 9, giving
      // 36, turns black.
      return 4u * std::abs(in(x, y) - in(x, y - 1)) > threshold ? 0 : 255;
    });
  };
}

TEST_F(NeighborhoodFilters, Stroke) {
  ExpectMatches("stroke", {}, PlainStroke(32));
  // The expected threshold is that of pressure 0, so the hexadecimal text does not count as 32.
  ExpectMatches("stroke", {{"stroke_pressure", "0x20"}}, PlainStroke(100));
  // The threshold is 100 minus the pressure, unsigned: 100 makes it 0, and 101 wraps to
  // 4294967295, which no contrast exceeds.
  for (const int pressure : {100, 101, -123, -200, -65500}) {
    ExpectMatches("stroke", {{"stroke_pressure", to_string(pressure)}}, PlainStroke(100 - pressure));
  }
}

using Shortages = EffectTest;

TEST_F(Shortages, EachEffectReportsItsOwnError) {
  // Too large for any working copy, so these give up before they touch a pixel.
  TestFrame frame({PixelFormatBGRA, {1, 1}});
  PlaneRecord& plane = frame.PlaneAt(0);
  // The record now describes 1.6 billion bytes while the frame was made for one pixel, so an
  // effect that carried on would run past its memory.
  plane.rows = 20000;
  plane.lineBytes = plane.stride = 4 * 20000;
  Video("stroke")->ProcessInPlace(context.data(), 0, &frame);
  EXPECT_TRUE(Recorded(ErrStdException, "bad allocation"));
  Video("oilpainting")->ProcessInPlace(context.data(), 0, &frame);
  EXPECT_TRUE(Recorded(ErrNoMemory, "No enough memory"));
}

}  // namespace
}  // namespace Zolvand::Testing
