/*
 * Runs the full-screen and layered-title menus frame by frame and compares the results with frames
 * painted by hand. The fixture's clip has luma 0 and the shared input is 77 in all planes, so a
 * sample tells whether the clip was drawn or the input passed through. A menu keeps its frame
 * count and its size between calls, so the expected values depend on the frames and settings that
 * went before.
 */
#include "tests/menus/menu_test.h"

namespace Zolvand::Testing {
namespace {

class FullFrameMenus : public MenuTest {
 protected:
  static constexpr Size kSize{24, 200};

  FullFrameMenus() { host.files["clip"] = Media::Flat({PixelFormatYUV420P, {4, 4}}, {0, 128, 128}, 3); }

  const TestFrame input = TestFrame::Flat({PixelFormatYUV420P, kSize}, {77, 77, 77});
};

TEST_F(FullFrameMenus, BothShowTheClipUprightAndOneDarkensTwoBands) {
  const Size size{37, 404};
  TestFrame clip = TestFrame::Random({PixelFormatYUV420P, size, 1, false}, 1);
  host.files["clip"] = Media::Still(clip);
  const TestFrame incoming = TestFrame::Random({PixelFormatYUV420P, size, 2}, 2);
  for (const bool banded : {false, true}) {
    TestFrame expected = incoming;
    for (int plane = 0; plane < 3; ++plane) {
      const Size extent = clip.Samples(plane).Extent();
      ForEachPosition(extent, [&](int x, int y) {
        const int sample = clip.At(plane, x, extent.height - 1 - y);
        // The bands are the top 81 rows and the last 80, here from 404 - 80 = 324, with half those
        // bounds for chroma. Black keeps its value: 16 / 2 + 8 is 16 and 128 / 2 + 64 is 128.
        const bool dark = banded && (plane == 0 ? y <= 80 || y >= 324 : y <= 40 || y >= 162);
        expected.At(plane, x, y) = dark ? sample / 2 + (plane == 0 ? 8 : 64) : sample;
      });
    }
    const auto menu =
        Menu(banded ? "menu_layeredtitles" : "menu_fullscreen", size,
             {{"sourcePath", "clip"}, {"additionSourceNumber", "2"}, {"endTrans", "not parsed"}});
    EXPECT_TRUE(SameFrames(Processed(*menu, incoming), expected));
    EXPECT_TRUE(NoError());
  }
}

TEST_F(FullFrameMenus, FullScreenTakesANewClipAtOnceAndCountsOnlyFramesThatDoNotStall) {
  host.files["empty"] = Media{.frames = 0};
  const auto menu =
      Menu("menu_fullscreen", kSize,
           {{"textNumber", "3"},
            {"textInfos", Caption(0, 0, "25;1;false;true;100;25") + "\\" + Caption(8, 0, "0;0;false") + "\\" +
                              Caption(16, 0, "0;1;true;99;99;0;1;3;0")}});
  EXPECT_TRUE(SameFrames(Processed(*menu, input), input));
  Set(*menu, {{"sourcePath", "empty"}});
  EXPECT_TRUE(SameFrames(Processed(*menu, input), input));
  Set(*menu, {{"sourcePath", "clip"}});
  TestFrame second = Processed(*menu, input);
  // The first caption has 25 of 100 on frame 1 and gains 25 a frame, so 117, half the caption's
  // luma over 0, belongs to frame 2. One of the three processed frames did not count.
  EXPECT_EQ(second.At(0, 0, 0), 117);
  EXPECT_EQ(FirstLuma(second), std::pair(16, 0));
}

TEST_F(FullFrameMenus, TheFirstSizeThatCanBeScaledToStays) {
  const auto menu = Menu("menu_fullscreen", {-1, kSize.height}, {{"sourcePath", "clip"}});
  EXPECT_TRUE(SameFrames(Processed(*menu, input), input));
  for (const std::string width : {"24", "8"}) {
    Set(*menu, {{"width", width}});
    // Had the menu taken the width of 8, column 23 would show the input's 77 again.
    EXPECT_EQ(Processed(*menu, input).At(0, 23, 0), 0) << width;
  }
}

TEST_F(FullFrameMenus, TwoTitlesRunAcrossAndStartAgain) {
  const std::string top = Caption(1, 1, "0;0;true;0;0;0;0;7;0");
  const std::string bottom = Caption(1, 1, "0;0;true;0;0;0;0;10;0", "AB");
  const auto menu = Menu("menu_layeredtitles", kSize,
                         {{"sourcePath", "clip"}, {"textNumber", "2"}, {"textInfos", top + "\\" + bottom}});
  // The top title, 4 wide, enters from -4 and gains 7 a frame; after 24 it is out of sight and
  // returns at -4 + 7 = 3. The bottom one, 8 wide, enters from 24 and loses 10, so 14 follows -16.
  const std::pair<int, int> kColumns[] = {{3, 14}, {10, 4}, {17, -6}, {24, -16}, {3, 14}, {10, 4}};
  for (const auto& [topX, bottomX] : kColumns) {
    TestFrame expected = TestFrame::Flat({PixelFormatYUV420P, kSize}, {0, 128, 128});
    const Plane luma = expected.Samples(0);
    Fill(luma.Part({0, 0, 24, 81}), 8);
    Fill(luma.Part({0, 120, 24, 80}), 8);
    Fill(luma.Part({topX, 80, 4, 6}), kCaptionLuma);
    Fill(luma.Part({bottomX, 114, 8, 6}), kCaptionLuma);
    EXPECT_TRUE(SameFrames(Processed(*menu, input), expected)) << topX;
  }
  // The two titles run as a pair: with one caption left, none is drawn.
  Set(*menu, {{"textNumber", "1"}});
  EXPECT_EQ(FirstLuma(Processed(*menu, input)), std::pair(-1, -1));
}

TEST_F(FullFrameMenus, FurtherTitlesFadeWhereTheyStand) {
  const std::string still = Caption(1, 1) + "\\";
  const auto menu = Menu("menu_layeredtitles", kSize,
                         {{"sourcePath", "clip"},
                          {"textNumber", "3"},
                          {"textInfos", still + still + Caption(4, 100, "25;1;false;true;100;25")}});
  TestFrame second = After(*menu, 2, input);
  EXPECT_EQ(FirstLuma(second, 117), std::pair(4, 100));
  EXPECT_EQ(FirstLuma(second), std::pair(-1, -1));
}

}  // namespace
}  // namespace Zolvand::Testing
