/*
 * Checks the emboss, relief and oil painting effects against plain formulas. Each Plain function
 * returns a callable that filters a frame in place, and the tests compare its result with the
 * effect's output for the same settings. Emboss needs special care, because its choice of kernels
 * is shared by the whole process and depends on the effects made earlier. That part therefore runs
 * in a child process.
 */
#include <array>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/support/effect_test.h"
#include "tests/video/channels.h"

namespace Zolvand::Testing {
namespace {

using std::to_string;

// With `packed` set, the two products are cut to 16 bits before they are subtracted. At level 200,
// a value of 200 below one of 100 gives 40128, which wraps to -25408; less 20000 that clamps to 0,
// while the plain formula gives 20128 and clamps to 255.
auto PlainEmboss(int level, bool packed) {
  return [=](TestFrame& frame) {
    FilterChannels(frame, 3, [&](Channel in, int x, int y) -> int {
      // The top row has no row above it to subtract and is copied.
      if (y == 0) return in(x, y);
      // Planar rows wrap only in whole groups of four: of 71 columns, 0 to 67 use the 16-bit form
      // and 68 to 70 the plain one.
      if (packed && (IsBgra(frame) || x < in.Extent().width / 4 * 4)) {
        return Clamp(static_cast<int16_t>(in(x, y) * level + 128) -
                     static_cast<int16_t>(in(x, y - 1) * level));
      }
      return Clamp((in(x, y) - in(x, y - 1)) * level + 128);
    });
  };
}

class ReliefFilters : public EffectTest {
 protected:
  // Holds only in a process that has made no emboss effect yet.
  void ExpectEmbossSwitchesOnceAndForAll() {
    const auto expectKernels = [&](IVideoProc& emboss, bool packed) {
      // The last three levels push products past 16 bits, so the two kernels give different
      // pictures and the test can tell which one ran.
      for (const int level : {-3, 2, 200, -129, 70001}) {
        Set(emboss, {{"emboss_level", to_string(level)}});
        for (const PixelFormat format : kFilterFormats) {
          const TestFrame frame = TestFrame::Random({format, {71, 9}, 2});
          TestFrame expected = frame;
          PlainEmboss(level, packed)(expected);
          EXPECT_TRUE(SameFrames(Processed(emboss, frame), expected)) << "level " << level;
        }
      }
    };
    rig.UseCpu(2);
    const auto first = Video("emboss");
    expectKernels(*first, false);
    // Making another effect under the new CPU setting is what switches the kernels, and `first`,
    // made earlier, has to follow. Setting 0 afterwards must not switch them back.
    rig.UseCpu(4);
    Video("emboss");
    expectKernels(*first, true);
    rig.UseCpu(0);
    expectKernels(*Video("emboss"), true);
  }
};

TEST_F(ReliefFilters, EmbossKernelsAgreeOnOrdinaryLevels) {
  // These levels keep every product within 16 bits: 255 x 127 + 128 = 32513 and 255 x -128 =
  // -32640. The test therefore holds whichever kernels the process has chosen.
  for (const int level : {0, 1, 20, 127, -128}) {
    ExpectMatches("emboss", {{"emboss_level", to_string(level)}}, PlainEmboss(level, false));
  }
}

TEST_F(ReliefFilters, EmbossChoosesItsKernelsForTheWholeProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // starts a fresh process
  EXPECT_EXIT(
      {
        ExpectEmbossSwitchesOnceAndForAll();
        std::_Exit(HasFailure());
      },
      testing::ExitedWithCode(0), "");
}

// Weights go row by row over the 3 x 3 neighbourhood. Neighbours outside the picture are left out,
// not replaced, so the weights no longer balance at the border.
auto PlainRelief(std::array<int, 9> weights) {
  return [=](TestFrame& frame) {
    FilterChannels(frame, IsBgra(frame) ? 4 : 3, [&](Channel in, int x, int y) {
      int sum = 0;
      int last = 0;
      ForEachPosition({3, 3}, [&](int i, int j) {
        if (!in.Holds(x + i - 1, y + j - 1)) return;
        last = in(x + i - 1, y + j - 1);
        // Each product is shifted before it is added, and negative ones round down: 1 x 181 gives
        // 0 but 1 x -181 gives -1, so the order of shift and sum changes the result.
        sum += last * weights[3 * j + i] >> 8;
      });
      // The fourth BGRA channel is not weighted; it takes the value of the last neighbour visited
      // inside the picture.
      return in.index == 3 ? last : Clamp(sum);
    });
  };
}

TEST_F(ReliefFilters, ReliefTurnsWithTheAngle) {
  // In all three sets, weights on opposite sides differ only in sign and the centre is 256, so
  // away from the border a flat area keeps its value but for rounding.
  ExpectMatches("relief", {}, PlainRelief({22, -164, -255, 196, 256, -196, 255, 164, -22}));
  ExpectMatches("relief", {{"relief_angle", "0"}}, PlainRelief({181, 0, -181, 256, 256, -256, 181, 0, -181}));
  ExpectMatches("relief", {{"relief_angle", "90"}},
                PlainRelief({-181, -256, -181, 0, 256, 0, 181, 256, 181}));
}

// Intensity first: G, B and R, or Y, U and V.
std::array<uint8_t*, 3> Components(TestFrame& frame, int x, int y, decltype(ChromaAt) chroma) {
  if (IsBgra(frame)) return {&frame.At(0, 4 * x + 1, y), &frame.At(0, 4 * x, y), &frame.At(0, 4 * x + 2, y)};
  return {&frame.At(0, x, y), chroma(frame, 1, x, y), chroma(frame, 2, x, y)};
}

struct Level {
  int count = 0;
  std::array<int, 3> sums{};
};

// Sorts the window's pixels into levels by intensity and returns the level with most pixels. At
// coarseness 50, intensity 255 falls in level 12750 >> 8 = 49. The window always holds the pixel
// itself, so the count is never 0.
Level FullestLevel(TestFrame& frame, int x, int y, int radius, int coarseness) {
  std::map<int, Level> levels;
  const Size size = SizeOf(frame);
  for (int row = std::max(y - radius, 0); row < std::min(y + radius + 1, size.height); ++row) {
    for (int column = std::max(x - radius, 0); column < std::min(x + radius + 1, size.width); ++column) {
      const auto components = Components(frame, column, row, NearestChroma);
      Level& level = levels[*components[0] * coarseness >> 8];
      ++level.count;
      for (int i = 0; i < 3; ++i) level.sums[i] += components[i] ? *components[i] : 0;
    }
  }
  // The map is ordered and max_element returns the first maximum, so a tie goes to the darkest
  // level.
  return std::ranges::max_element(levels, {}, [](const auto& entry) { return entry.second.count; })->second;
}

auto PlainOilPainting(int radius, int coarseness) {
  return [=](TestFrame& frame) {
    // Windows must see unpainted pixels, so reading goes through a copy.
    TestFrame input = frame;
    ForEachPosition(SizeOf(frame), [&](int x, int y) {
      const Level level = FullestLevel(input, x, y, radius, coarseness);
      const auto components = Components(frame, x, y, ChromaAt);
      for (int i = 0; i < 3; ++i) {
        if (components[i]) *components[i] = level.sums[i] / level.count;
      }
      if (IsBgra(frame)) frame.At(0, 4 * x + 3, y) = 0;
    });
  };
}

Settings OilSettings(int radius, int coarseness) {
  return {{"oilpainting_brushsize", to_string(radius)}, {"oilpainting_coarseness", to_string(coarseness)}};
}

TEST_F(ReliefFilters, OilPainting) {
  ExpectMatches("oilpainting", {}, PlainOilPainting(3, 50));
  for (const auto& [radius, coarseness] : {std::pair{0, 3}, {1, 255}, {2, 1000}}) {
    ExpectMatches("oilpainting", OilSettings(radius, coarseness), PlainOilPainting(radius, coarseness));
  }
  // Negative settings act as 0. Radius 0 leaves a window of one pixel, and coarseness 0 puts the
  // whole window in one level, which makes a plain mean.
  ExpectMatches("oilpainting", OilSettings(-1, 7), PlainOilPainting(0, 7));
  ExpectMatches("oilpainting", OilSettings(1, -1), PlainOilPainting(1, 0));
}

// Radius 7 is the last whose window holds no more than 255 pixels.
TEST_F(ReliefFilters, OilPaintingWithWideBrushes) {
  for (const PixelFormat format : {PixelFormatBGRA, PixelFormatYUV420P}) {
    // Coarseness 0 brings the count of one level to the full window, 15 x 15 = 225 for radius 7
    // and 17 x 17 = 289 for radius 8.
    for (const auto& [radius, coarseness] : {std::pair{7, 0}, {8, 0}, {8, 20}, {2147483647, 2}}) {
      const TestFrame frame = TestFrame::Random({format, {29, 21}, 1});
      TestFrame expected = frame;
      // A radius of 29 already covers the 29 x 21 frame from any pixel, and the limit keeps y +
      // radius + 1 from overflowing.
      PlainOilPainting(std::min(radius, 29), coarseness)(expected);
      EXPECT_TRUE(
          SameFrames(Processed(*Video("oilpainting", OilSettings(radius, coarseness)), frame), expected))
          << "radius " << radius;
    }
  }
}

}  // namespace
}  // namespace Zolvand::Testing
