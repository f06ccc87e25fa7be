/*
 * Checks how a picture is fitted between black bars and how the title page plays its clip. The
 * fitting tests scale the picture separately, place it plane by plane and compare whole frames.
 * The title tests mostly send the page a frame stamped with a time and read the luma in the
 * middle, which tells the number of the clip's frame. A page keeps its place in the clip from call
 * to call, so the order of the calls matters.
 */
#include "dvd_menus/toolkit/dvd_effects_utils.h"
#include "tests/menus/menu_test.h"
#include "tests/support/test_platform.h"

namespace Zolvand::Testing {
namespace {

using Letterboxing = MenuTest;

TEST_F(Letterboxing, CentresEachPlaneByItsOwnSize) {
  const struct {
    // 72 * 9 / 16 = 40.5 is cut to 40. The 11 by 48 picture already fills the height and keeps its
    // size.
    Size picture, fitted;
  } kCases[] = {{{40, 30}, {64, 48}}, {{16, 9}, {72, 40}}, {{3, 2}, {72, 48}}, {{11, 48}, {11, 48}}};
  const Size box{72, 48};
  Converter scaler;
  for (const PixelFormat format : {PixelFormatBGRA, PixelFormatYUV420P, PixelFormatYUV422P,
                                   PixelFormatYUV410P, PixelFormatYUV444P, PixelFormatYUVJ420P}) {
    for (const auto& [size, fitted] : kCases) {
      TestFrame picture = TestFrame::Random({PixelFormatBGRA, size, 1});
      TestFrame actual = TestFrame::Random({format, box, 3}, 2);
      TestFrame expected = actual;
      const auto scaled = Converted(picture, format, fitted);
      const int unit = format == PixelFormatBGRA ? 4 : 1;
      for (int plane = 0; plane < expected.GetPlaneCount(); ++plane) {
        const Size outer = expected.Samples(plane).Extent();
        const Size inner = scaled->Samples(plane).Extent();
        // BGRA extents are in bytes, so the margin is rounded to whole pixels: (288 - 44) / 4 / 2
        // * 4 = 120, where plain halving would give 122 and split a pixel.
        const Point at{(outer.width - inner.width) / unit / 2 * unit, (outer.height - inner.height) / 2};
        ForEachPosition(outer, [&](int x, int y) {
          uint8_t& byte = expected.At(plane, x, y);
          if (x >= at.x && x < at.x + inner.width && y >= at.y && y < at.y + inner.height) {
            byte = scaled->At(plane, x - at.x, y - at.y);
          } else if (unit == 1 || x % 4 != 3) {
            // The bars are black in the terms of the plane, while BGRA bytes of alpha keep what
            // they held.
            byte = unit == 4 ? 0 : plane == 0 ? 16 : 128;
          }
        });
      }
      EXPECT_TRUE(FitFrameLetterbox(box, &picture, scaler, &actual));
      EXPECT_TRUE(SameFrames(actual, expected)) << format << ", " << size.width << "x" << size.height;
    }
  }
}

TEST_F(Letterboxing, WhatCannotBeFitted) {
  TestFrame picture = TestFrame::Flat({PixelFormatYUV420P, {8, 8}}, {200, 60, 60});
  TestFrame empty({PixelFormatYUV420P, {0, 8}});
  TestFrame dst = picture;
  Converter scaler;
  // An empty box or picture is refused without recording an error, unlike the converter failures
  // below.
  EXPECT_FALSE(FitFrameLetterbox({8, 0}, &picture, scaler, &dst));
  EXPECT_FALSE(FitFrameLetterbox({8, 8}, &empty, scaler, &dst));
  EXPECT_TRUE(NoError());
  for (const auto& [call, message] : {std::pair{Call::CreateConverter, "Create Image Converter Failed"},
                                      std::pair{Call::Convert, "Converter Frame Failed"}}) {
    rig.failing = {call};
    EXPECT_FALSE(FitFrameLetterbox({8, 8}, &picture, scaler, &dst));
    EXPECT_TRUE(Recorded(ErrFailed, message, "dvd_effects_utils"));
  }
  // The refused calls have left the destination untouched.
  EXPECT_TRUE(SameFrames(dst, picture));

  rig.failing.clear();
  // A box larger than the destination still counts as success, but the picture is left out and the
  // whole frame turns black.
  EXPECT_TRUE(FitFrameLetterbox({10, 10}, &picture, scaler, &dst));
  EXPECT_TRUE(SameFrames(dst, TestFrame::Flat({PixelFormatYUV420P, {8, 8}}, {16, 128, 128})));
  EXPECT_FALSE(MakeBlackFrame(PixelFormatBGRA, {-1, 8}));
  EXPECT_TRUE(Recorded(ErrFailed, "Malloc Failed", "dvd_effects_utils"));
}

class Title : public MenuTest {
 protected:
  static constexpr Size kSize{8, 8};

  // Frame i of the clip has the luma 100 + i.
  Title() {
    // The 8 by 4 clip lands on rows 2 to 5 of the page, so the row that ShownAt samples is picture
    // and not bar.
    host.files["clip"] = {{PixelFormatYUV420P, {8, 4}}, 10, [](TestFrame& frame, int32_t index) {
                            frame.Paint({static_cast<uint8_t>(100 + index), 128, 128});
                          }};
  }

  Owned<IVideoProc> Page() { return Menu("title", kSize, {{"titlePath", "clip"}}); }

  // The luma in the middle of the page; 0 when nothing is drawn.
  int ShownAt(IVideoProc& page, int32_t time, PixelFormat format = PixelFormatYUV420P) {
    TestFrame frame({format, kSize, 1});
    frame.SetTime(time);
    page.ProcessInPlace(context.data(), 0, &frame);
    return frame.At(0, 4, 4);
  }
};

TEST_F(Title, FollowsTheTimeStampsAndPlaysOnce) {
  const auto page = Page();
  // A call reads at least one frame, then goes on until the time is reached: 201 passes the frame
  // at 200 and shows the one at 240. Past the clip's end its last frame is shown once, and then
  // nothing is drawn, even for time 0.
  for (const auto& [time, luma] :
       {std::pair{0, 100}, {0, 101}, {160, 104}, {201, 106}, {9000, 109}, {9040, 0}, {0, 0}})
    EXPECT_EQ(ShownAt(*page, time), luma) << time;
  EXPECT_TRUE(page->Seek(80));
  EXPECT_EQ(ShownAt(*page, 0), 102);
  // A change of format does not lose the place in the clip.
  EXPECT_EQ(ShownAt(*page, 0, PixelFormatYUV422P), 103);
  EXPECT_TRUE(NoError());
  rig.failing = {Call::Seek};
  EXPECT_FALSE(page->Seek(0));
}

TEST_F(Title, ShowsTheLastFrameOfAClipThatStopsWithoutEnding) {
  // A copy, because the function that replaces it calls it.
  const auto paint = host.files["clip"].paint;
  host.files["clip"].paint = [&](TestFrame& frame, int32_t index) {
    paint(frame, index);
    // Reads after frame 3 fail, so the clip breaks off without reporting its end.
    if (index == 3) rig.failing = {Call::ReadFrame};
  };
  EXPECT_EQ(ShownAt(*Page(), 9000), 103);
}

TEST_F(Title, StopsReadingWhenTheClipsTimeStandsStill) {
  rig.logging = true;
  host.files["clip"].frames = 100000;
  host.files["clip"].paint = [](TestFrame& frame, int32_t) {
    frame.Paint({100, 128, 128});
    // With the clip stuck at 0 the requested 40 ms is not reached, and the page has to give up
    // long before 100000 frames.
    frame.SetTime(0);
  };
  for (const int32_t emptyReads : {0, 900}) {
    host.files["clip"].emptyReads = emptyReads;
    rig.log.clear();
    EXPECT_EQ(ShownAt(*Page(), 40), 100);
    EXPECT_LT(rig.Logged("ReadFrame").size(), 3000U) << emptyReads;
  }
}

TEST_F(Title, TurnsABottomUpClipOverBetweenOpaqueBars) {
  TestFrame picture = TestFrame::Random({PixelFormatBGRA, {8, 3}, 0, false});
  host.files["clip"] = Media::Still(picture);
  TestFrame expected = TestFrame::Flat({PixelFormatBGRA, kSize}, {0, 0, 0, 255});
  // The picture has 5 rows to spare. Its stored rows 0, 1 and 2 land on 5, 4 and 3, which leaves
  // three bar rows above and two below.
  ForEachPosition({8, 3}, [&](int x, int y) { expected.PixelAt(x, 5 - y) = picture.PixelAt(x, y); });
  EXPECT_TRUE(SameFrames(Processed(*Page(), TestFrame::Random({PixelFormatBGRA, kSize})), expected));
}

TEST_F(Title, NeedsItsClip) {
  const auto page = Page();
  Set(*page, {{"titlePath", "missing"}});
  EXPECT_EQ(ShownAt(*page, 0), 0);
  EXPECT_TRUE(Recorded(ErrFailed, "Null Pointer", "CTitle"));
  // Seeking without a clip records a different error from drawing without one.
  EXPECT_FALSE(page->Seek(0));
  EXPECT_TRUE(Recorded(ErrBadPointer, "Bad pointer", "CTitle"));
}

}  // namespace
}  // namespace Zolvand::Testing
