/*
 * Checks the transitions from one picture to another in two ways. ExpectPaints compares an effect
 * with a plain formula, painted through Scene, over many sizes, times and CPU settings;
 * KnownPictures compares columns with literal ranges that do not rest on those formulas. The
 * pictures come from entries in host.files, which have to be in place before the effect processes
 * a frame. The later tests cover loading, fitting, formats, padding and failures.
 */
#include <cmath>
#include <string>

#include "framework/arithmetic.h"
#include "tests/support/effect_test.h"
#include "tests/support/plain.h"
#include "tests/support/test_platform.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;

// The start is not 0, so mixing up the time of a frame with the time elapsed would show.
constexpr int kStart = 100;
constexpr int kLength = 980;  // 2 x width / 980 x 980 falls short of 2 x width for some widths
constexpr int kEnd = kStart + kLength;

// These two repeat the colours in ServeFlat and must change together with them, or Columns finds
// nothing.
constexpr Pixel kFrom = Pixel::Of(100, 20, 30, 40);
constexpr Pixel kTo = Pixel::Of(201, 60, 70, 80);

// One frame of a transition, for the plain formulas to paint.
struct Scene {
  TestFrame& canvas;
  TestFrame& from;
  TestFrame& to;
  int w;
  int h;
  double elapsed;
  // Progress depends on `elapsed` being declared first. It is not limited to 1, so each formula
  // has to deal with times after the end itself.
  double p = elapsed / kLength;

  template <class PixelAt>
  void Paint(PixelAt pixelAt) const {
    ForEachPosition({w, h}, [&](int x, int y) { canvas.PixelAt(x, y) = pixelAt(x, y); });
  }

  template <class ShowsTo>
  void Choose(ShowsTo showsTo) const {
    Paint([&](int x, int y) { return (showsTo(x, y) ? to : from).PixelAt(x, y); });
  }
};

class Transitions : public EffectTest {
 protected:
  Owned<IVideoProc> Transition(const std::string& name, int start = kStart, int end = kEnd) {
    return Video("EffectNameJx" + name, {{"EffectPropVFPath1", "from"},
                                         {"EffectPropVFPath2", "to"},
                                         {"EffectPropStartTime", std::to_string(start)},
                                         {"EffectPropSourceDur", std::to_string(end)}});
  }

  void ServeFlat(Size from, Size to) {
    host.files["from"] = Media::Flat({PixelFormatBGRA, from}, {100, 20, 30, 40});
    host.files["to"] = Media::Flat({PixelFormatBGRA, to}, {201, 60, 70, 80});
  }

  // The columns of a row that show `pixel`, as in "0-179 360-539".
  static std::string Columns(TestFrame frame, int y, Pixel pixel) {
    const int width = SizeOf(frame).width;
    // Columns -1 and width count as not showing the pixel, so a run that touches an edge is still
    // opened and closed. A single column prints as "5-5".
    const auto shows = [&](int x) { return x >= 0 && x < width && frame.PixelAt(x, y) == pixel; };
    std::string text;
    for (int x = 0; x < width; ++x) {
      if (shows(x) && !shows(x - 1)) text += (text.empty() ? "" : " ") + std::to_string(x);
      if (shows(x) && !shows(x + 1)) text += "-" + std::to_string(x);
    }
    return text;
  }

  void ExpectPaints(const std::string& name, const std::function<void(const Scene&)>& plain) {
    for (const Size size : {Size{1, 1}, {9, 4}, {19, 7}, {40, 6}, {63, 45}, {102, 44}}) {
      TestFrame from = TestFrame::Random({PixelFormatBGRA, size}, 1);
      TestFrame to = TestFrame::Random({PixelFormatBGRA, size}, 2);
      const TestFrame input = TestFrame::Random({PixelFormatBGRA, size, 6}, 3);
      host.files = {{"from", Media::Still(from)}, {"to", Media::Still(to)}};
      const auto effect = Transition(name);
      // The values cluster around a quarter, half, three quarters and the end of 980, where
      // formulas change branch. The last one puts the frame time at the largest int32.
      for (const int elapsed : {-1,  0,   1,   90,   244,  245,  246,
                                400, 490, 491, 560,  700,  735,  736,
                                900, 979, 980, 1200, 1700, 3900, kInt32Max - kStart}) {
        TestFrame expected = input;
        const Scene scene{expected, from, to, size.width, size.height, static_cast<double>(elapsed)};
        // Before the start, every transition shows the first picture unchanged.
        elapsed < 0 ? scene.Choose([](int, int) { return false; }) : plain(scene);
        for (const int32_t features : kCpuSettings) {
          rig.UseCpu(features);
          ASSERT_TRUE(SameFrames(Processed(*effect, input, kStart + elapsed), expected)) << "at " << elapsed;
        }
      }
    }
    EXPECT_TRUE(NoError());
  }
};

TEST_F(Transitions, Fade) {
  ExpectPaints("Fade", [](const Scene& s) {
    ForEachPosition({4 * s.w, s.h}, [&](int x, int y) {
      // Progress runs on past 1, so after the end the sum overshoots both pictures and Clamp
      // bounds it. The fourth byte is not mixed and stays the input frame's own.
      const double value = s.from.At(0, x, y) * (1 - s.p) + s.to.At(0, x, y) * s.p;
      if (x % 4 != 3) s.canvas.At(0, x, y) = Clamp(static_cast<int64_t>(value));
    });
  });
}

TEST_F(Transitions, LeftRightMove) {
  ExpectPaints("LeftRightMove", [](const Scene& s) {
    int shift = static_cast<int>(s.w * s.p);
    // The last 20 columns are skipped in one jump. At width 40 the move is complete by half time,
    // since 40 - 20 <= 20, and at widths up to 20 it is complete from the start.
    if (s.w - shift <= 20) shift = s.w;
    // The pictures lie side by side: with width 63 and shift 31, column 31 still shows the old
    // column 62, and column 32 shows the new column 0.
    s.Paint([&](int x, int y) { return (x + shift < s.w ? s.from : s.to).PixelAt((x + shift) % s.w, y); });
  });
}

TEST_F(Transitions, CloseDoor) {
  ExpectPaints("CloseDoor", [](const Scene& s) {
    // The strip is what remains of the first picture in the middle. At width 720 and half time it
    // is 360 wide and begins at column 180.
    const int strip = static_cast<int>(s.w - std::min(s.p, 1.0) * s.w);
    const int left = (s.w - strip) / 2;
    s.Choose([&](int x, int) { return x < left || x >= left + strip; });
  });
}

TEST_F(Transitions, Turn) {
  ExpectPaints("Turn", [](const Scene& s) {
    double a = s.p * 3.14159265;
    TestFrame& picture = a > 1.570796325 ? s.to : s.from;
    // Past a quarter circle the angle is mirrored, so the second picture unfolds the way the first
    // one folded.
    if (a > 1.570796325) a = 1.570796325 - (a - 1.570796325);
    // This is the number of empty rows above the picture. For height 48 at 40 percent the cosine
    // is about 0.309, so c = 24 - 7 = 17 and the picture is squeezed into rows 17 to 30.
    const int c = (s.h >> 1) - static_cast<int>(std::cos(a) * (s.h >> 1));
    Fill(WithPadding(s.canvas.Samples(0)), 0);
    s.Paint([&](int x, int y) {
      // The two comparisons hold only when h - 2 * c is positive, so they also keep the division
      // from meeting zero.
      return y >= c && y < s.h - c ? picture.PixelAt(x, (y - c) * s.h / (s.h - 2 * c)) : Pixel{0};
    });
  });
}

TEST_F(Transitions, BrokenBox) {
  ExpectPaints("BrokenBox", [](const Scene& s) {
    // Boxes begin at a quarter of the frame and shrink with the cosine. Among the sizes tested
    // only 63 x 45 and 102 x 44 begin with both sides at 10 or more; the others show the second
    // picture at once.
    const int bw = static_cast<int>((s.w >> 2) * std::cos(s.p * 1.570796325));
    const int bh = static_cast<int>((s.h >> 2) * std::cos(s.p * 1.570796325));
    s.Choose([&](int x, int y) {
      // The size checks come first because they also keep bw and bh from being 0 in the divisions.
      // Only every second row of boxes shows the second picture, and its boxes move over by one
      // each time.
      return s.p >= 1 || bw < 10 || bh < 10 || (y / bh % 2 == 0 && x / bw % 2 == y / (2 * bh) % 2);
    });
  });
}

TEST_F(Transitions, Roll) {
  ExpectPaints("Roll", [](const Scene& s) {
    // The roller is a tenth of the width, rounded down to even; below width 20 there is none.
    const int r = s.w / 10 - s.w / 10 % 2;
    // Time is held at the end, so the roller stops at the right edge. For width 720 the roller is
    // 72 wide, and at half time the left part is 648 / 2 = 324 columns.
    const int left = static_cast<int>(std::min<double>(s.elapsed, kLength) * (s.w - r) / kLength);
    s.Choose([&](int x, int) { return x < left; });
    if (r == 0) return;
    ForEachPosition({r / 2 + 1, s.h}, [&](int i, int y) {
      // The gain rises from 1 at the roller's edges to 3 in its middle.
      const double gain = 1 + 2 * std::sin(static_cast<double>(i) / r * 3.14159265);
      // At the end left + r equals the width, so the outermost column lies outside and its pair is
      // skipped.
      for (int c = 0; c < 3 && left + r - i < s.w; ++c) {
        uint8_t& a = s.canvas.At(0, 4 * (left + i) + c, y);
        uint8_t& b = s.canvas.At(0, 4 * (left + r - i) + c, y);
        // Both new values are computed before either is stored, so the two columns swap. In the
        // middle they are the same column.
        std::tie(a, b) = std::pair{Clamp(static_cast<int>(b * gain)), Clamp(static_cast<int>(a * gain))};
      }
    });
  });
}

TEST_F(Transitions, Shutter) {
  ExpectPaints("Shutter", [](const Scene& s) {
    const int slat = std::max(s.w / 20, 1);
    const int travel = s.p >= 1 ? 2 * s.w : static_cast<int>(2.0 * s.w / kLength * s.elapsed);
    // The slats advance in steps of two slat widths; travel within a step does not show.
    const int base = travel - travel % (2 * slat);
    const int edge = 2 * s.w - base;
    // Copies one slat of the second picture to column x from another column, cut off where either
    // would pass the right edge.
    const auto copySlat = [&](int x, int source) {
      ForEachPosition({std::min(slat, s.w - std::max(x, source)), s.h},
                      [&](int i, int y) { s.canvas.PixelAt(x + i, y) = s.to.PixelAt(source + i, y); });
    };
    s.Choose([&](int x, int) { return x >= edge; });
    // While base is below the width, slats enter from the left with gaps between them. At width 40
    // with base 32, slats two wide stand at 28, 24 and so on to 0, taken from columns 36, 32 and
    // so on to 8.
    for (int n = 0; base < s.w && base >= 2 * slat * n; ++n)
      copySlat(base - 2 * slat * n, s.w - 2 * slat * n);
    // Afterwards the gaps close from the right. With base 56 the edge is 24: columns from 24 on
    // are in place, and slats stand at 21, 17 and so on to 1, taken from 23, 21 and so on to 13.
    for (int n = 0; base >= s.w && edge + 1 >= 2 * slat * n; ++n)
      copySlat(edge + 1 - 2 * slat * n, edge + 1 - slat * n);
  });
}

TEST_F(Transitions, Clock) {
  ExpectPaints("Clock", [](const Scene& s) {
    // The hand turns clockwise from twelve o'clock around the centre, and each quarter of the
    // circle has its own test below.
    const double a = 2 * (s.p * 3.14159265);
    const int cx = s.w >> 1;
    const int cy = s.h >> 1;
    s.Choose([&](int x, int y) {
      if (a >= 6.2831853) return true;
      if (a < 1.570796325) return y < cy && x >= cx && x - cx < std::trunc(std::tan(a) * (cy - y));
      if (a >= 4.712388975) {
        const double past = a - 4.712388975;
        // The tangent of an angle near 0 would make the quotient huge, so just past three quarters
        // the upper left stays with the first picture.
        return y >= cy || x >= cx || (past >= 0.0001 && x < std::trunc(cx - (cy - y) / std::tan(past)));
      }
      const double past = a - 1.570796325;
      // Near half a turn the tangent is close to 0 as well, so the right half is returned
      // directly.
      if (y < cy || std::abs(past - 1.570796325) <= 0.0001) return x >= cx;
      return past > 0.0001 && x - cx >= std::trunc((y - cy) / std::tan(past));
    });
  });
}

TEST_F(Transitions, KnownPictures) {
  constexpr Size kSize{720, 576};
  const struct {
    const char* name;
    int pos;
    int row;
    const char* columnsOfTo;
  } cases[] = {{"LeftRightMove", 500, 0, "360-719"},
               {"LeftRightMove", 980, 0, "0-719"},
               {"CloseDoor", 500, 0, "0-179 540-719"},
               {"BrokenBox", 0, 143, "0-179 360-539"},
               {"BrokenBox", 0, 144, ""},
               {"BrokenBox", 0, 288, "180-359 540-719"},
               {"BrokenBox", 4000, 144, "0-719"},
               {"Roll", 500, 0, "0-323"},
               {"Shutter", 1000, 0, "0-719"},
               {"Clock", 250, 287, "360-719"},
               {"Clock", 250, 288, ""},
               {"Clock", 500, 575, "360-719"}};
  ServeFlat(kSize, kSize);
  const TestFrame frame({PixelFormatBGRA, kSize});
  // Transitions here run from 0 to 1000, so pos / 1000 is the progress. BrokenBox at 0 has boxes
  // of 720 / 4 = 180 by 576 / 4 = 144, which gives the ranges above.
  for (const auto& [name, pos, row, columns] : cases) {
    EXPECT_EQ(Columns(Processed(*Transition(name, 0, 1000), frame, pos), row, kTo), columns)
        << name << " at " << pos;
  }
  // Halfway between 100 and 201 is 150.5, which is cut to 150. The last byte is the frame's own 0,
  // not a mixture.
  EXPECT_EQ(Processed(*Transition("Fade", 0, 1000), frame, 500).PixelAt(0, 0), Pixel::Of(150, 40, 50, 0));
}

TEST_F(Transitions, WholePlanesTakeTheirPaddingAlong) {
  constexpr Shape kShape{PixelFormatBGRA, {48, 48}, 3};
  constexpr int kOwn = 1, kOfFrom = 2, kOfTo = 3;
  const auto fill = [](TestFrame& frame, uint8_t value) { Fill(WithPadding(frame.Samples(0)), value); };
  host.files["from"] = {kShape, 1, [&](TestFrame& frame, int32_t) { fill(frame, kOfFrom); }};
  host.files["to"] = {kShape, 1, [&](TestFrame& frame, int32_t) { fill(frame, kOfTo); }};
  TestFrame frame(kShape);
  fill(frame, kOwn);
  // The last padding byte of row 0 tells which plane was laid down whole. CloseDoor at 0 shows the
  // first picture but carries the second one's padding, and Turn at 40 carries the 0 of its empty
  // background.
  const std::tuple<const char*, int, int> cases[] = {
      {"Fade", -1, kOfFrom},    {"Fade", 50, kOwn},        {"LeftRightMove", 100, kOwn},
      {"Roll", 50, kOwn},       {"CloseDoor", 0, kOfTo},   {"Turn", 0, kOfFrom},
      {"Turn", 40, 0},          {"Turn", 100, kOfTo},      {"BrokenBox", 0, kOfFrom},
      {"BrokenBox", 90, kOfTo}, {"Shutter", 100, kOfFrom}, {"Clock", 90, kOfFrom},
      {"Clock", 100, kOfTo}};
  for (const auto& [name, pos, padding] : cases) {
    TestFrame result = Processed(*Transition(name, 0, 100), frame, pos);
    EXPECT_EQ(WithPadding(result.Samples(0)).Row(0).back(), padding) << name << " at " << pos;
  }
}

TEST_F(Transitions, ShutterClosesWhereItsTravelRoundsShort) {
  ServeFlat({720, 1}, {720, 1});
  // For some lengths 2 x 720 / length x length comes to just under 1440. Cut to 1439, it would
  // round down to base 1368 and leave the edge at column 72 instead of 0.
  for (int length = 1; length < 200; ++length) {
    const auto effect = Transition("Shutter", 0, length);
    ASSERT_EQ(Columns(Processed(*effect, TestFrame({PixelFormatBGRA, {720, 1}}), length), 0, kTo), "0-719");
  }
}

TEST_F(Transitions, WhatAllHaveInCommon) {
  const TestFrame frame = TestFrame::Random({PixelFormatBGRA, {4, 2}});
  for (const std::string name :
       {"Fade", "LeftRightMove", "CloseDoor", "Turn", "BrokenBox", "Roll", "Shutter", "Clock"}) {
    SCOPED_TRACE(name);
    ServeFlat({4, 2}, {4, 2});
    // An end at or before the start makes a hard cut: the first picture up to 49, the second from
    // 50 on.
    for (const int end : {50, 10}) {
      const auto cut = Transition(name, 50, end);
      EXPECT_EQ(Columns(Processed(*cut, frame, 49), 1, kFrom), "0-3");
      EXPECT_EQ(Columns(Processed(*cut, frame, 50), 1, kTo), "0-3");
    }

    // With one picture missing, the frame passes through unchanged and the error names the effect.
    host.files.erase("to");
    const auto effect = Transition(name);
    EXPECT_TRUE(SameFrames(Processed(*effect, frame), frame));
    EXPECT_TRUE(Recorded(ErrBadPointer, "Bad pointer", "Jx" + name + "Effect"));

    Set(*effect, {{"duration", "500"}});
    EXPECT_EQ(effect->GetDuration(), 1);
    EXPECT_EQ(effect->GetName(), "EffectNameJx" + name);
  }
}

TEST_F(Transitions, TimesMaySpanAllOfInt32) {
  ServeFlat({100, 1}, {100, 1});
  // The length of 4000000000 does not fit in int32. At 1000000000 three quarters have passed, so
  // 75 of 100 columns have moved.
  const auto effect = Transition("LeftRightMove", -2000000000, 2000000000);
  EXPECT_EQ(Columns(Processed(*effect, TestFrame({PixelFormatBGRA, {100, 1}}), 1000000000), 0, kTo), "25-99");
}

TEST_F(Transitions, LoadsUntilEitherPictureHasCome) {
  const TestFrame frame({PixelFormatBGRA, {4, 2}});
  const auto effect = Video("EffectNameJxFade", {{"EffectPropVFPath1", "from?a=&b=2"}});
  EXPECT_STREQ(effect->GetProperty("EffectPropStartTime", nullptr), "");
  // The empty parameter is dropped from the path before it is looked up. The source never
  // delivers, and the effect gives up after 30 reads.
  host.files["from?b=2"] = Media{.stalls = true};
  rig.logging = true;
  Processed(*effect, frame);
  EXPECT_EQ(rig.Logged("ReadFrame").size(), 30U);

  ServeFlat({4, 2}, {4, 2});
  Set(*effect, {{"EffectPropVFPath1", "from"}, {"EffectPropVFPath2", "to"}});
  Processed(*effect, frame);
  // Both pictures are loaded by now, so a changed path opens nothing: the old second picture still
  // shows and the log stays at three entries.
  Set(*effect, {{"EffectPropVFPath2", "from"}});
  EXPECT_EQ(Columns(Processed(*effect, frame), 0, kTo), "0-3");
  EXPECT_THAT(rig.Logged("OpenSource"),
              ElementsAre("OpenSource(from?b=2, NULL)", "OpenSource(from, NULL)", "OpenSource(to, NULL)"));
}

TEST_F(Transitions, PicturesAreFittedAndCentred) {
  const TestFrame frame({PixelFormatBGRA, {17, 9}});
  ServeFlat({4, 3}, {1000, 1});
  const auto effect = Transition("Fade", 0, 0);
  // A 4 x 3 picture fits 17 x 9 as 12 x 9, centred from column 2. The 1000 x 1 picture would scale
  // to less than one row but keeps one, in the middle.
  EXPECT_EQ(Columns(Processed(*effect, frame, -1), 0, kFrom), "2-13");
  for (int y = 0; y < 9; ++y) EXPECT_EQ(Columns(Processed(*effect, frame), y, kTo), y == 4 ? "0-16" : "");
  // A new size starts from the fitted picture, margins included.
  EXPECT_EQ(Columns(Processed(*effect, TestFrame({PixelFormatBGRA, {40, 18}}), -1), 0, kFrom), "7-30");
  EXPECT_TRUE(NoError());
}

TEST_F(Transitions, PicturesAndFramesOfAnyFormat) {
  constexpr Size kSize{14, 6};
  TestFrame picture = TestFrame::Random({PixelFormatYUV420P, kSize});
  // Both paths deliver the same picture, so the position of the hand does not matter.
  host.anyClip = Media::Still(picture);
  const auto bgra = Converted(picture, PixelFormatBGRA, kSize);
  const auto effect = Transition("Clock");
  for (const PixelFormat format :
       {PixelFormatYUV420P, PixelFormatBGRA, PixelFormatYUV422P, PixelFormatRGB24}) {
    const TestFrame input = TestFrame::Random({format, kSize, 5}, 7);
    TestFrame expected = input;
    CopyPlanes(expected, *Converted(*bgra, format, kSize));
    EXPECT_TRUE(SameFrames(Processed(*effect, input), expected));
  }
}

TEST_F(Transitions, FailuresAreRecordedAndLeaveTheFrame) {
  // In a 12 x 6 frame the 40 x 30 picture fits as 8 x 6, the size named in one of the messages;
  // the 20 x 30 one would give 4 x 6.
  const struct {
    PixelFormat format;
    std::set<Call> failing;
    ErrorCode code;
    const char* message;
  } cases[] = {{PixelFormatYUV420P, {Call::CreateConverter}, ErrFailed, "can not create bgra converter"},
               {PixelFormatYUYV422, {}, ErrFailed, "can not create image convert, pixfmt:1"},
               {PixelFormatBGRA,
                {Call::CreateConverter},
                ErrFailed,
                "BaseTransition effect can not create image convert:w:8, h:6"},
               {PixelFormatYUV420P, {Call::Convert}, ErrBadPointer, "Bad pointer"},
               {PixelFormatBGRA, {Call::AddMargins}, ErrBadPointer, "Bad pointer"}};
  ServeFlat({20, 30}, {40, 30});  // both are tried, so the error that stays is the second one's
  for (const auto& [format, failing, code, message] : cases) {
    rig.failing = failing;
    TestFrame frame = TestFrame::Random({format, {12, 6}});
    const auto effect = Transition("Fade");
    // Even after a failure a frame must come back, with the input's content.
    IRawVideoFrame* result = effect->ProcessFrame(context.data(), 0, &frame);
    ASSERT_TRUE(result) << message;
    EXPECT_TRUE(SameFrames(TestFrame::Of(*result), frame));
    EXPECT_TRUE(Recorded(code, message, "JXBaseTransitionEffect"));
  }
}

}  // namespace
}  // namespace Zolvand::Testing
