// The themes that work over a full-frame clip: video wall, old age and push.
#include <ctime>

#include "framework/random.h"
#include "tests/menus/menu_test.h"
#include "tests/support/test_platform.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;

// Calls `visit(plane, scale, x, y)` for each sample of a 4:2:0 frame.
template <class Visit>
void ForEach420Sample(TestFrame& frame, Visit visit) {
  for (int plane = 0; plane < 3; ++plane)
    ForEachPosition(frame.Samples(plane).Extent(),
                    [&](int x, int y) { visit(plane, plane == 0 ? 1 : 2, x, y); });
}

// A sample of a bottom-up frame, with rows counted from the top of the picture.
int FromTop(TestFrame& frame, int plane, int x, int y) {
  return frame.At(plane, x, frame.Samples(plane).rows - 1 - y);
}

// The expected video wall, computed sample by sample: the clip, three fading tiles on it, grid
// lines, then a darkened bottom quarter. Its count and random draws run in step with the menu's,
// so a frame that is not compared must still be passed with Skip().
class PlainWall {
 public:
  explicit PlainWall(Size size) : size_(size) {
    for (int tile = 0; tile < 3; ++tile) Move(tile);
  }

  // Counts a frame and makes its moves, without drawing it.
  void Skip() {
    // The count rises before the moves, so tile 0 first moves on frame 53. There its weight is 0,
    // which hides the jump.
    ++n_;
    for (int tile = 0; tile < 3; ++tile) {
      if (n_ % kPeriods[tile] == 0) Move(tile);
    }
  }

  // The next frame, of a bottom-up clip that stands still.
  TestFrame Next(TestFrame out, TestFrame& clip) {
    Skip();
    const auto small = Converted(clip, PixelFormatYUV420P, {size_.width / 4, size_.height / 4});
    ForEach420Sample(out, [&](int plane, int scale, int c, int r) {
      int value = FromTop(clip, plane, c, r);
      for (int tile = 0; tile < 3; ++tile) value = UnderTile(value, tile, *small, plane, c, r);
      for (int i = 0; i <= 4; ++i) {
        // A line reaches 2 pixels to either side of its quarter: at width 48 the first covers
        // columns 10 to 14. Both outer edges have lines too, cut by the frame.
        if (std::abs(scale * c - size_.width * i / 4) <= 2 || std::abs(scale * r - size_.height * i / 4) <= 2)
          value = plane == 0 ? 16 : 128;
      }
      out.At(plane, c, r) = scale * r >= size_.height * 3 / 4 ? value / 2 + (plane == 0 ? 8 : 64) : value;
    });
    return out;
  }

 private:
  static constexpr int kPeriods[] = {53, 59, 61};

  void Move(int tile) {
    // A rejected cell has used up a draw, so the retries must match the menu's as well. The others
    // are -1 until they are placed and then reject nothing. A tile may draw the cell it already
    // has.
    do {
      cells_[tile] = random_.Next() % 12;
    } while (cells_[tile] == cells_[(tile + 1) % 3] || cells_[tile] == cells_[(tile + 2) % 3]);
  }

  int UnderTile(int value, int tile, TestFrame& small, int plane, int c, int r) const {
    const int scale = plane == 0 ? 1 : 2;
    const Size size = SizeOf(small);
    // Cells run down the columns, three to a column: cell 7 is column 2, row 1. Twelve cells fill
    // the upper three quarters, which keeps tiles out of the bottom band.
    const int tx = cells_[tile] / 3 * size.width;
    const int ty = cells_[tile] % 3 * size.height;
    const Point from{c - tx / scale, r - ty / scale};
    // Odd tile sizes need the test on `from` too. With a tile 13 wide at tx = 13, chroma column 12
    // lies inside, as 24 < 26, but maps to column 12 - 6 = 6 of a picture that has 13 / 2 = 6
    // columns, so it keeps its value.
    if (scale * c < tx || scale * c >= tx + size.width || scale * r < ty || scale * r >= ty + size.height ||
        from.x >= size.width / scale || from.y >= size.height / scale)
      return value;
    const int m = n_ % kPeriods[tile];
    // The tile fades out over the last ten frames of its period and in over the first ten: for
    // period 53, m = 48 gives 0.5, m = 0 gives 0 and m = 10 gives 1.
    const double weight = m >= kPeriods[tile] - 10 ? (kPeriods[tile] - m) / 10.0 : m <= 10 ? m / 10.0 : 1;
    return PlainBlend(FromTop(small, plane, from.x, from.y), value, weight);
  }

  Size size_;
  // A copy, so draws made here leave the thread's generator where it was. The tests build this
  // object before the menu, so that both start from the same state.
  RandomGenerator random_ = ThreadRandom();
  int cells_[3] = {-1, -1, -1};
  int n_ = 0;
};

using VideoWall = MenuTest;

TEST_F(VideoWall, MatchesThePlainFormulaThroughManyMoves) {
  for (const int32_t cpu : kCpuSettings) {
    rig.UseCpu(cpu);
    const Size size = cpu == 0 ? Size{48, 40} : Size{55, 47};
    TestFrame clip = TestFrame::Random({PixelFormatYUV420P, size, 0, false});
    host.files["clip"] = Media::Still(clip);
    const TestFrame input = TestFrame::Random({PixelFormatYUV420P, size, 5}, 2);
    PlainWall plain(size);
    const auto menu = Menu("menu_videowall", size, {{"sourcePath", "clip"}});
    // In 320 frames the tiles move 6, 5 and 5 times after their first placing.
    for (int n = 1; n <= 320; ++n)
      ASSERT_TRUE(SameFrames(Processed(*menu, input), plain.Next(input, clip))) << n;
  }
}

// 3127 = 53 * 59, 3233 = 53 * 61 and 3599 = 59 * 61: the earlier tile moves first, and the later one
// avoids its new cell.
TEST_F(VideoWall, TilesThatMoveOnOneFrameMoveInTurn) {
  const Size size{48, 40};
  TestFrame clip = TestFrame::Random({PixelFormatYUV420P, size, 0, false});
  host.files["clip"] = Media::Still(clip);
  const TestFrame input = TestFrame::Random({PixelFormatYUV420P, size, 5}, 2);
  PlainWall plain(size);
  const auto menu = Menu("menu_videowall", size, {{"sourcePath", "clip"}});
  int drawn = 0;
  // On 3127 both moving tiles have weight 0, so their new cells first show on 3128, at weight 0.1.
  for (const int n : {3127, 3128, 3233, 3599}) {
    const TestFrame result = After(*menu, n - drawn, input);
    for (; drawn < n - 1; ++drawn) plain.Skip();
    EXPECT_TRUE(SameFrames(result, plain.Next(input, clip))) << n;
    drawn = n;
  }
}

TEST_F(VideoWall, GridAndBandEndWithTheWallInALargerFrame) {
  const Size wall{48, 40};
  host.files["clip"] = Media::Flat({PixelFormatYUV420P, {4, 4}}, {50, 128, 128}, 100);
  const TestFrame input = TestFrame::Flat({PixelFormatYUV420P, {64, 52}}, {200, 60, 60});
  TestFrame result = Processed(*Menu("menu_videowall", wall, {{"sourcePath", "clip"}}), input);
  // Painting the wall's area in the input's colours leaves just the surroundings to differ. The
  // right grid line is centred on column 48 and would reach column 50 if it were not cut at the
  // wall.
  Fill(result.Samples(0).Part(wall), 200);
  for (const int plane : {1, 2}) Fill(result.Samples(plane).Part(Size{wall.width / 2, wall.height / 2}), 60);
  EXPECT_TRUE(SameFrames(result, input));
}

TEST_F(VideoWall, StartsAtQuartersOpensNoEntriesAndSlidesOnlyTheThirdCaptionRight) {
  host.files["clip"] = Media::Flat({PixelFormatYUV420P, {4, 4}}, {50, 128, 128}, 100);
  const std::string captions = Caption(60, 0, "0;0;true;40;0;0;0;-3;-") + "\\" + Caption(-9, 10) + "\\" +
                               Caption(0, 40, "0;99;true;20;24;0;-5;3;-");
  const auto menu = Menu("menu_videowall", {80, 60},
                         {{"sourcePath", "clip"},
                          {"textNumber", "3"},
                          {"textInfos", captions},
                          {"additionSourceNumber", "1"},
                          {"additionSourcePaths", "entry"}});
  const TestFrame input({PixelFormatYUV420P, {80, 60}});
  rig.logging = true;
  // The steps grow by their own size each frame: 60 - 3 = 57, then - 6 = 51, - 9 = 42, and the
  // limit of 40 stops the next. The third caption goes from 0 to 3, 9, 18 and its limit 20, while
  // its row loses a steady 5 down to 24.
  for (const auto& [left, right, y] : {std::array{57, 3, 35}, {51, 9, 30}, {42, 18, 25}, {40, 20, 24}}) {
    TestFrame result = Processed(*menu, input);
    EXPECT_EQ(FirstLuma(result), std::pair(left, 0));
    // Blanking the rows of a caption that was found lets the next search reach the one below it.
    Fill(result.Samples(0).Part(Size{80, 10}), 0);
    EXPECT_EQ(FirstLuma(result), std::pair(0, 10));
    Fill(result.Samples(0).Part(Size{80, 20}), 0);
    EXPECT_EQ(FirstLuma(result), std::pair(right, y));
  }
  EXPECT_THAT(rig.Logged("Seek"), ElementsAre("Seek(clip, 1000)", "Seek(clip, 2000)", "Seek(clip, 3000)"));
  EXPECT_THAT(rig.Logged("OpenSource(entry"), ElementsAre());
}

std::string Repeated(const std::string& item, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += item + ";";
  return list;
}

// Calls `visit(canvas bytes, picture bytes)` for each pixel of the picture that lands inside the canvas.
template <class Visit>
void ForEachStamped(TestFrame& canvas, TestFrame& picture, Point at, Visit visit) {
  ForEachPosition(SizeOf(picture), [&](int c, int r) {
    const auto [x, y] = Point{at.x + c, at.y + r};
    if (x >= 0 && y >= 0 && x < SizeOf(canvas).width && y < SizeOf(canvas).height)
      visit(&canvas.At(0, 4 * x, y), &picture.At(0, 4 * c, r));
  });
}

// Eight entries that all show `picture`; `clip` is bottom-up.
TestFrame PlainOldAge(TestFrame out, TestFrame& clip, TestFrame& picture, int n, RandomGenerator& random) {
  // The order of the draws is part of the formula: the scratch column, then for each row one draw
  // and, on even rows, one for each pixel, then the stain. A draw added, dropped or moved changes
  // everything after it.
  const auto [width, height] = SizeOf(out);
  const int scratch = random.Next() % width;
  for (int r = 0; r < height; ++r) {
    const int rowDraw = random.Next() % width;
    for (int c = 0; c < width; ++c) {
      const int g = r % 2 == 0 ? random.Next() % 15 : 0;
      const bool white = n % 5 == 0 && rowDraw % 5 == 0 && c == scratch;
      // Odd grain brightens and even grain darkens: a draw of 7 adds 7, a draw of 8 takes 8 away.
      for (int byte = 4 * c; byte < 4 * c + 3; ++byte)
        out.At(0, byte, r) = white ? 255 : Clamp(FromTop(clip, 0, byte, r) + (g % 2 == 1 ? g : -g));
    }
  }
  // The draw stands before the test of n so that it is used up on each frame, not just on each
  // eleventh. The braces below fix the order of the next two draws, x before y.
  if (random.Next() % 11 + 2 < 8 && n % 11 == 0) {
    ForEachStamped(out, picture, {random.Next() % width, random.Next() % height}, [](uint8_t* d, uint8_t* p) {
      if (p[0] <= 100 && p[1] <= 100 && p[2] <= 100) std::copy_n(p, 3, d);
    });
  }
  for (const Point at : {Point{-3, -2}, {5, 6}}) {
    // The fade starts at -10, gains 7 a frame and ends at 90: frame 122 gives 4 / 90, and from
    // frame 135 on the weight is 1.
    const double a = std::min(1.0, ((n - 120) * 7 - 10) / 90.0);
    ForEachStamped(out, picture, at, [&](uint8_t* d, uint8_t* p) {
      const double pa = p[3] / 255.0;
      for (int b = 0; b < 3 && n >= 120; ++b)
        d[b] = Clamp((static_cast<int>(p[b] * pa * a) & 255) + static_cast<int>(d[b] * (1 - pa)));
    });
  }
  return out;
}

using OldAge = MenuTest;

TEST_F(OldAge, MatchesThePlainFormulaDrawForDraw) {
  const Size size{37, 23};
  TestFrame clip = TestFrame::Random({PixelFormatBGRA, size, 0, false});
  TestFrame picture = TestFrame::Random({PixelFormatBGRA, {21, 19}}, 3);
  host.files["clip"] = Media::Still(clip);
  host.files["picture"] = Media::Still(picture);
  const TestFrame input = TestFrame::Random({PixelFormatBGRA, size, 5}, 2);
  for (const int32_t cpu : kCpuSettings) {
    rig.UseCpu(cpu);
    const auto menu = Menu("menu_oldage", size,
                           {{"sourcePath", "clip"},
                            {"additionSourceNumber", "8"},
                            {"isAdditionSourceImages", Repeated("true", 8)},
                            {"additionSourcePaths", Repeated("picture", 8)},
                            {"startPositions", "-3;-2;" + Repeated("5;6", 7)},
                            {"startTrans", Repeated("-10", 8)},
                            {"endTrans", Repeated("90", 8)},
                            {"fadeSpeeds", Repeated("7", 8)}});
    // The menu seeds the generator from the clock, so the known seed has to come after its
    // creation and the copy after the seed.
    ThreadRandom().Seed(cpu);
    RandomGenerator random = ThreadRandom();
    for (int n = 1; n <= 140; ++n)
      ASSERT_TRUE(SameFrames(Processed(*menu, input), PlainOldAge(input, clip, picture, n, random))) << n;
  }
}

TEST_F(OldAge, SeedsFromTheClockNeedsItsEntriesAndSurvivesASizeOfZero) {
  host.files["clip"] = Media::Flat({PixelFormatBGRA, {8, 8}}, {90, 90, 90, 255});
  const std::time_t before = std::time(nullptr);
  const auto menu =
      Menu("menu_oldage", {}, {{"sourcePath", "clip"}, {"textNumber", "1"}, {"textInfos", Caption(4, 2)}});
  std::vector<int32_t> firstDraws;
  // The second in which the menu read the clock is unknown, so the first draw for each second
  // since the start is accepted. The match also shows that the frame without entries took no draw.
  for (std::time_t second = before; second <= std::time(nullptr); ++second) {
    RandomGenerator random;
    random.Seed(static_cast<uint32_t>(second));
    firstDraws.push_back(random.Next());
  }
  const TestFrame input({PixelFormatYUV420P, {8, 8}});
  EXPECT_TRUE(SameFrames(Processed(*menu, input), input));
  EXPECT_THAT(firstDraws, testing::Contains(ThreadRandom().Next()));

  Set(*menu, {{"additionSourceNumber", "0"}});
  EXPECT_EQ(FirstLuma(Processed(*menu, input)), std::pair(4, 2));
  // This is the fifth counted frame, a multiple of 5 as the scratch needs: one was drawn above,
  // and the one before the entries were set did not count.
  EXPECT_EQ(After(*menu, 4, input).At(0, 0, 1), kCaptionLuma);  // the scratch, in column 0 of every row
  EXPECT_TRUE(NoError());
}

class Push : public MenuTest {
 protected:
  // Each step is a frame number, and how far right and down the picture is turned on it.
  void ExpectShifts(Size size, std::initializer_list<std::array<int, 3>> steps) {
    TestFrame clip = TestFrame::Random({PixelFormatYUV420P, size, 0, false});
    host.files["clip"] = Media::Still(clip);
    const TestFrame input({PixelFormatYUV420P, size, 5});
    const auto menu = Menu("menu_push", size, {{"sourcePath", "clip"}});
    int drawn = 0;
    for (const std::array<int, 3>& step : steps) {
      TestFrame expected = input;
      ForEach420Sample(expected, [&](int plane, int scale, int x, int y) {
        const auto [width, rows] = expected.Samples(plane).Extent();
        // The remainder brings what leaves one edge back in at the opposite one. Chroma moves by
        // half the shift, rounded down: 75 becomes 37.
        expected.At(plane, (x + step[1] / scale) % width, (y + step[2] / scale) % rows) =
            FromTop(clip, plane, x, y);
      });
      EXPECT_TRUE(SameFrames(After(*menu, step[0] - drawn, input), expected))
          << size.height << " " << step[0];
      drawn = step[0];
    }
  }
};

TEST_F(Push, TurnsRightUpLeftAndDownAndStallsAtOtherHeights) {
  // Sideways pushes go 36 a frame until the width is passed: 36, 72, 108, then 144 exceeds 111 and
  // the picture is back at 0. Up and left count down from the full size, so 540 - 27 = 513 and 111
  // - 36 = 75. Frame 750 repeats frame 150.
  ExpectShifts({111, 540}, {{149, 0, 0},
                            {150, 36, 0},
                            {152, 108, 0},
                            {153, 0, 0},
                            {300, 0, 513},
                            {318, 0, 27},
                            {450, 75, 0},
                            {452, 3, 0},
                            {453, 0, 0},
                            {600, 0, 27},
                            {750, 36, 0}});
  // At height 404 the vertical step is 20, which does not divide it: 19 steps reach 400, and the
  // twentieth frame lands at 0.
  ExpectShifts({40, 404},
               {{300, 0, 384}, {319, 0, 4}, {320, 0, 0}, {600, 0, 20}, {619, 0, 400}, {620, 0, 0}});
  // At height 48 the first push still runs, but from frame 300 on the clip stands unturned.
  ExpectShifts({80, 48}, {{151, 72, 0}, {300, 0, 0}, {450, 0, 0}, {600, 0, 0}, {750, 0, 0}});
}

TEST_F(Push, KeyedPanelsFadeInAndBlendChromaOnceForEachPixel) {
  const auto mask = [](uint8_t b, uint8_t g, uint8_t r) {
    return Media::Flat({PixelFormatBGRA, {4, 4}}, {b, g, r, 9});
  };
  host.files = {{"clip", Media::Flat({PixelFormatYUV420P, {4, 4}}, {100, 28, 28})},
                {"green", mask(0, 255, 0)},
                {"blue", mask(255, 0, 0)},
                {"other", mask(1, 255, 0)}};
  const auto push = [&](int entries, const std::string& masks, const std::string& positions) {
    return Menu("menu_push", {16, 8},
                {{"sourcePath", "clip"},
                 {"additionSourceNumber", std::to_string(entries)},
                 {"isAdditionSourceImages", Repeated("true", entries)},
                 {"additionSourcePaths", Repeated("unused", entries)},
                 {"maskPaths", masks},
                 {"startPositions", positions}});
  };
  const TestFrame input({PixelFormatYUV420P, {16, 8}});
  // The first panel hangs over the top left corner and the third over the right edge. There are
  // two masks for three entries, and the third panel comes out dark like the second.
  const auto menu = push(3, "green;blue", "-1;-1;6;0;14;0");
  EXPECT_EQ(After(*menu, 120, input).At(0, 0, 0), 100);
  EXPECT_EQ(After(*menu, 4, input).At(0, 0, 0), 126);
  TestFrame full = After(*menu, 4, input);
  // At full strength a panel has weight 0.4: the green mask lightens, 94 + 60 = 154, and the blue
  // one darkens, 6 + 60 = 66.
  EXPECT_THAT(full.Samples(0).Row(2),
              ElementsAre(154, 154, 154, 100, 100, 100, 66, 66, 66, 66, 100, 100, 100, 100, 66, 66));
  // Each blend is 51 + trunc(0.6 * value): 28, 67, 91, 105, 114.
  EXPECT_THAT(full.Samples(1).Row(0), ElementsAre(114, 91, 28, 114, 114, 28, 28, 114));
  // This sample has one luma pixel under the panel, hence one blend. In the row above, sample 0
  // has four and reaches 114, and sample 1 has two and stops at 91.
  EXPECT_EQ(full.At(2, 1, 1), 67);

  TestFrame two = After(*push(2, "other;blue", "0;0;6;0"), 128, input);
  // A mask that is one step off the key colour draws no panel, but the entry after it keeps its
  // own.
  EXPECT_EQ(FirstLuma(two, 66), std::pair(6, 0));
  EXPECT_EQ(two.At(0, 0, 0), 100);
  // A single entry gets no panel even with a matching mask.
  EXPECT_EQ(After(*push(1, "green", "0;0"), 128, input).At(0, 0, 0), 100);
  EXPECT_TRUE(NoError());
}

}  // namespace
}  // namespace Zolvand::Testing
