/*
 * Compares the menu with samples worked out by hand: a clip fills the page, the incoming frame's
 * luma picks between two of its frames, and bands at the top and bottom are dimmed. The tests
 * register the clip with the host, build the menu through the shared fixture and compare whole
 * frames or one sample.
 */
#include "tests/menus/menu_test.h"

namespace Zolvand::Testing {
namespace {

using ResizingPanels = MenuTest;

TEST_F(ResizingPanels, TheLayoutChoosesBetweenTwoMomentsAndTheBandsAreDimmed) {
  const Size size{37, 170};
  const Shape clip{PixelFormatYUV420P, size, 1, false};
  host.files["clip"] = {clip, 10, [](TestFrame& frame, int32_t index) { frame.Randomize(index); }};
  TestFrame bright = TestFrame::Random(clip, 0);
  TestFrame dark = TestFrame::Random(clip, 5);
  TestFrame layout = TestFrame::Random({PixelFormatYUV420P, size, 2}, 99);

  TestFrame expected = layout;
  for (int plane = 0; plane < 3; ++plane) {
    const int scale = plane == 0 ? 1 : 2;
    const int rows = size.height / scale;
    ForEachPosition({size.width / scale, rows}, [&](int x, int y) {
      // The clip is stored bottom-up, so its rows are read mirrored.
      int sample = (layout.At(0, scale * x, scale * y) > 100 ? bright : dark).At(plane, x, rows - 1 - y);
      // With 170 rows, luma rows 80 to 90 stay undimmed, which in chroma is rows 40 to 45.
      if (scale * y < 80 || scale * y > scale * rows - 80)
        sample = static_cast<int>(sample * 0.3) + (plane == 0 ? 11 : 89);
      expected.At(plane, x, y) = sample;
    });
  }
  EXPECT_TRUE(
      SameFrames(Processed(*Menu("menu_resizingpanels", size, {{"sourcePath", "clip"}}), layout), expected));
}

TEST_F(ResizingPanels, LeavesTheFrameAloneBeyondItsSize) {
  host.files["clip"] = Media::Flat({PixelFormatYUV420P, {4, 4}}, {235, 128, 128}, 4);
  const TestFrame input = TestFrame::Random({PixelFormatYUV420P, {16, 12}});
  for (const Size size : {Size{8, 6}, Size{}}) {
    TestFrame expected = input;
    // 235 * 0.3 is cut to 70, and 11 more give 81. All 6 rows lie within the bands.
    Fill(expected.Samples(0).Part(size), 81);
    for (const int plane : {1, 2})
      Fill(expected.Samples(plane).Part(Size{size.width / 2, size.height / 2}), 127);
    EXPECT_TRUE(
        SameFrames(Processed(*Menu("menu_resizingpanels", size, {{"sourcePath", "clip"}}), input), expected));
  }
}

TEST_F(ResizingPanels, CaptionsFadeFromZeroAndNeedTheClip) {
  const TestFrame input({PixelFormatYUV420P, {16, 200}});
  const Settings settings = {
      {"sourcePath", "clip"}, {"textNumber", "1"}, {"textInfos", Caption(2, 100, "90;1;false;true;100;25")}};
  EXPECT_TRUE(SameFrames(After(*Menu("menu_resizingpanels", {16, 200}, settings), 3, input), input));
  host.files["clip"] = Media::Flat({PixelFormatYUV420P, {4, 4}}, {0, 128, 128}, 4);
  // Half of 235, cut: the fade gains 25 a frame from 0 at frame 1 and ignores the start value of
  // 90. Row 100 lies between the bands.
  EXPECT_EQ(After(*Menu("menu_resizingpanels", {16, 200}, settings), 3, input).At(0, 2, 100), 117);
  EXPECT_TRUE(NoError());
}

}  // namespace
}  // namespace Zolvand::Testing
