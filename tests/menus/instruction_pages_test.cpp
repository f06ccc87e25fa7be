/*
 * Checks how two instruction pages wrap, reveal and move a caption, and how they recover from a
 * failed set-up. A test makes a page with Menu, plays it with After or Processed, and looks at
 * what the last frame shows or asks the host to render. The page counts its frames from creation,
 * so calls on one page depend on their order. The shared input is black, which lets a caption's
 * luma be read as its opacity.
 */
#include "tests/menus/menu_test.h"

namespace Zolvand::Testing {
namespace {

class InstructionPages : public MenuTest {
 protected:
  // The texts that the host is asked to render for the next frame.
  std::vector<std::string> Rendered(IVideoProc& page) {
    std::vector<std::string> texts;
    // The hook refers to the local `texts`, so it must be cleared before returning.
    host.renderText = [&](const std::string& text) {
      texts.push_back(text);
      return Media::Flat({PixelFormatBGRA, {2, 2}}, {255, 255, 255, 255});
    };
    Processed(page, input);
    host.renderText = nullptr;
    return texts;
  }

  const TestFrame input = TestFrame::Flat({PixelFormatYUV420P, {40, 30}}, {0, 128, 128});
};

TEST_F(InstructionPages, BothWrapAlikeAndRenderEachLineOnEveryFrame) {
  // A byte is four pixels wide.
  const struct {
    int width;
    const char* text;
    // A wrapped word counts with its space: at width 32, "aaa bbbb " needs 36 and breaks, while
    // "bbbb cc " fits exactly. A last line that reaches the width is followed by an empty one.
    std::vector<std::string> lines;
  } kCases[] = {{32, "one  two", {"one  two"}},
                {0, "one two", {"one ", "two ", ""}},
                {-1, "one two", {"one two"}},
                {32, "aa bb cc  d eeee", {"aa bb ", "cc d ", "eeee "}},
                {32, "aaa bbbb cc dddd", {"aaa ", "bbbb cc ", "dddd "}},
                {16, "a bbbbbbbbbb c d", {"a ", "bbbbbbbbbb ", "c d ", ""}},
                {8, "a b", {"a ", "b ", ""}},
                {4, "   ", {}}};
  for (const char* name : {"instructionmenu_common", "instructionmenu_festival"}) {
    for (const auto& [width, text, lines] : kCases) {
      const auto page = Menu(name, {width, 30}, {{"textInfos", Caption(0, 0, "0;1;false", text)}});
      After(*page, 73, input);
      EXPECT_EQ(Rendered(*page), lines) << name << ": " << text;
    }
  }
}

TEST_F(InstructionPages, TheFestivalsTextFadesInFromFrame73WhateverItsDescriptionSays) {
  const auto page = Menu("instructionmenu_festival", {16, 30},
                         {{"textInfos", Caption(4, 2, "0;0;true;30;30;1;1;5;0", "aaaaa bb")}});
  EXPECT_TRUE(SameFrames(After(*page, 72, input), input));
  // Opacity grows by 0.05 a frame: 235 * 0.05 gives 11 at frame 73, 235 * 0.5 gives 117 at frame
  // 82, and frame 92 is opaque.
  EXPECT_EQ(Processed(*page, input).At(0, 4, 2), 11);
  EXPECT_EQ(After(*page, 9, input).At(0, 4, 2), 117);

  TestFrame expected = input;
  Fill(expected.Samples(0).Part({4, 2, 24, 6}), kCaptionLuma);
  Fill(expected.Samples(0).Part({4, 8, 12, 6}), kCaptionLuma);
  EXPECT_TRUE(SameFrames(After(*page, 10, input), expected));
  EXPECT_TRUE(SameFrames(After(*page, 10, input), expected));
}

TEST_F(InstructionPages, TheCommonTextSlidesAndFadesAtTwoCountsAFrame) {
  const auto page =
      Menu("instructionmenu_common", {40, 30}, {{"textInfos", Caption(30, 4, "0;2;true;6;20;1;1;-1;0")}});
  // Frame n has count 2 * (n - 1). Frame 11 is at 20, so opaque and at column 30 - 20 = 10; frame
  // 16 would reach column 0 but is held at 6.
  EXPECT_EQ(Processed(*page, input).At(0, 30, 4), 0);
  EXPECT_EQ(FirstLuma(Processed(*page, input), 23), std::pair(28, 4));
  EXPECT_EQ(FirstLuma(After(*page, 8, input)), std::pair(-1, -1));
  EXPECT_EQ(FirstLuma(Processed(*page, input)), std::pair(10, 4));
  EXPECT_EQ(FirstLuma(After(*page, 5, input)), std::pair(6, 4));
}

TEST_F(InstructionPages, AFailedSetUpIsRepeatedWhileTheFramesAreCounted) {
  for (const char* name : {"instructionmenu_common", "instructionmenu_festival"}) {
    const auto page = Menu(name, {40, 30}, {{"textInfos", "too;short"}});
    // Together 92 frames, enough to complete the festival page's fade, so the caption is opaque
    // once set-up succeeds.
    for (const int frames : {1, 91}) {
      After(*page, frames, input);
      EXPECT_TRUE(Recorded(ErrFailed, "Invalid Prama Value", "dvd_effects_utils"));
    }
    Set(*page, {{"textInfos", Caption(6, 8)}});
    rig.failing = {Call::ReadFrame};
    EXPECT_EQ(FirstLuma(Processed(*page, input)), std::pair(-1, -1));
    rig.failing = {};
    EXPECT_EQ(FirstLuma(Processed(*page, input)), std::pair(6, 8));
    EXPECT_TRUE(NoError());
  }
}

}  // namespace
}  // namespace Zolvand::Testing
