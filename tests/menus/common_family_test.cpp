// The common menu, its two pages and the second memories theme, which share their sized entries.
#include "tests/menus/menu_test.h"
#include "tests/support/test_platform.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;

// Odd sides, so that the halved chroma coordinates do not come out even at the right and bottom
// edges.
constexpr Size kSize{45, 31};
constexpr Size kEntry{39, 13};
// Two positions hold the whole entry, two cut it at the left and top, one cuts it at the right and
// bottom, since 20 + 39 > 45 and 24 + 13 > 31, and at x = 45 no luma is covered.
constexpr Point kCorners[] = {{0, 0}, {3, 5}, {-3, -1}, {-4, -6}, {20, 24}, {45, 0}};

// Keeps the order and the duplicates, so a test can set a property twice or let a later setting
// replace an earlier one.
Settings operator+(Settings first, const Settings& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::string Pair(int first, int second) { return std::to_string(first) + ";" + std::to_string(second); }

// A picture that stays at `at`, with the weight `percent` / 100.
Settings OneEntry(Point at, int percent) {
  // The weight begins at `percent` and ends at 100, so tests that depend on a partial weight look
  // at the first frame.
  return {{"additionSourceNumber", "1"},
          {"isAdditionSourceImages", "true"},
          {"additionSourcePaths", "entry"},
          {"maskPaths", "mask"},
          {"additionSourceSizes", Pair(kEntry.width, kEntry.height)},
          {"startPositions", Pair(at.x, at.y)},
          {"endPositions", Pair(at.x, at.y)},
          {"startTrans", std::to_string(percent)},
          {"endTrans", "100"}};
}

// Replaces each sample under the layer by `op(layer sample, canvas sample, position in the layer's luma)`.
template <class Op>
void Lay(TestFrame& canvas, TestFrame& layer, Point at, bool turnedOver, Op op) {
  for (int plane = 0; plane < 3; ++plane) {
    const int scale = plane == 0 ? 1 : 2;
    const Size size = layer.Samples(plane).Extent();
    ForEachPosition(size, [&](int c, int r) {
      // Division rounds towards zero: at x = -3 the chroma layer starts at column -1, not -2. A
      // position off the canvas gives a null pointer and is skipped.
      uint8_t* under = canvas.Samples(plane).Part({at.x / scale + c, at.y / scale + r, 1, 1}).data;
      const int over = layer.At(plane, c, turnedOver ? size.height - 1 - r : r);
      // A chroma sample is given the luma position 2c, 2r, so it is masked by the upper left pixel
      // of its block of four.
      if (under) *under = op(over, *under, Point{scale * c, scale * r});
    });
  }
}

// Blends towards black, which is 16 in luma and 128 in chroma. `weight` is the share that the
// frame keeps.
void Darken(TestFrame& frame, double weight) {
  for (int plane = 0; plane < 3; ++plane)
    ForEachSample(frame, plane, [&](uint8_t& v) { v = PlainBlend(v, plane == 0 ? 16 : 128, weight); });
}

class CommonFamily : public MenuTest {
 protected:
  CommonFamily() {
    // The keys are the paths that the settings name, so erasing a key makes that source fail to
    // open. "empty" has no frames to read.
    host.files["entry"] = Media::Still(entry);
    host.files["mask"] = Media::Still(mask);
    host.files["clip"] = Media::Flat({PixelFormatYUV420P, kSize}, {100, 128, 128}, 3);
    host.files["empty"] = Media{.frames = 0};
  }

  void LayMasked(TestFrame& canvas, Point at, bool turnedOver, double weight) {
    Lay(canvas, entry, at, turnedOver, [&](int over, int under, Point p) {
      // Two blends in this order, first by the mask's alpha and then by the entry's weight.
      // Merging them into one product could round differently and miss the expected bytes.
      return PlainBlend(PlainBlend(over, under, mask.PixelAt(p.x, p.y).A() / 255.0), under, weight);
    });
  }

  void ExpectFirstFrame(const std::string& name, const Settings& settings, const TestFrame& expected) {
    // Each CPU setting gets a new menu, because a menu moves on with every frame and only its
    // first one is compared.
    for (const int32_t features : kCpuSettings) {
      rig.UseCpu(features);
      EXPECT_TRUE(SameFrames(Processed(*Menu(name, kSize, settings), input), expected)) << name;
    }
  }

  TestFrame input = TestFrame::Random({PixelFormatYUV420P, kSize, 2}, 1);
  TestFrame entry = TestFrame::Random({PixelFormatYUV420P, kEntry, 1, false}, 2);
  TestFrame mask = TestFrame::Random({PixelFormatBGRA, kEntry, 4, false}, 3);
  const TestFrame grey = TestFrame::Flat({PixelFormatYUV420P, kSize}, {200, 200, 200});
  const Settings withClip = {{"sourcePath", "clip"}};
  const Settings withCaption = {{"textNumber", "1"}, {"textInfos", Caption(40, 24)}};
  const Settings withInstruction = {{"textInfos", Caption(0, 0, "0;0;false")}};  // never shown
};

TEST_F(CommonFamily, TheMenuDrawsItsEntryAndThenItsWindow) {
  TestFrame view = TestFrame::Random({PixelFormatYUV420P, kEntry, 0, false}, 4);
  TestFrame window = TestFrame::Random({PixelFormatBGRA, kEntry}, 5);
  host.files["clip"] = Media::Still(view);
  host.files["window"] = Media::Still(window);
  for (const Point at : kCorners) {
    const int percent = at.x < 0 ? 100 : 37;
    TestFrame expected = input;
    LayMasked(expected, at, false, percent / 100.0);
    // The clip is set here too, but without a background mask it leaves no trace in the picture.
    ExpectFirstFrame("menu_common", OneEntry(at, percent) + withClip, expected);
    // The window lies over the entry at the same place. The clip seen through it is expected
    // upside down, while the entry is not, and the window's alpha is its only weight.
    Lay(expected, view, at, true, [&](int over, int under, Point p) {
      return PlainBlend(over, under, window.PixelAt(p.x, p.y).A() / 255.0);
    });
    ExpectFirstFrame("menu_common", OneEntry(at, percent) + withClip + Settings{{"backgroundMask", "window"}},
                     expected);
  }
}

TEST_F(CommonFamily, OnlyTheSubPageTurnsBottomUpPicturesOver) {
  TestFrame page = TestFrame::Random({PixelFormatYUV420P, kSize, 0, false}, 4);
  host.files["clip"] = Media::Still(page);
  for (const Point at : kCorners) {
    for (const bool isSub : {true, false}) {
      TestFrame expected = input;
      // The clip has the size of the page and replaces the whole frame before anything else is
      // drawn.
      Lay(expected, page, {}, isSub, [](int over, int, Point) { return over; });
      Darken(expected, 1 - 0.02);
      // Laid after the darkening, so the entry keeps its full brightness.
      LayMasked(expected, at, isSub, 0.37);
      ExpectFirstFrame(isSub ? "submenu_common" : "instructionmenu_common",
                       OneEntry(at, 37) + withClip + withInstruction, expected);
    }
  }
}

TEST_F(CommonFamily, MemoriesShowsAnEntryWhereItsMasksGreenIsDark) {
  for (const Point at : kCorners) {
    TestFrame expected = input;
    Lay(expected, entry, at, false, [&](int over, int under, Point p) {
      // Green is the share of the canvas: 0 shows the entry and 255 hides it. The 37 percent set
      // below has no part in the result.
      const double m = mask.PixelAt(p.x, p.y).G() / 255.0;
      // Needed for chroma. At x = -3 the chroma column 1 lands on canvas column 0, but its luma
      // position 2 gives -1, and such a sample stays untouched.
      const bool offCanvas = at.x + p.x < 0 || at.y + p.y < 0;
      // Each product is cut on its own: 99 over 99 with m = 0.2 gives 79 + 19 = 98, not 99.
      return offCanvas ? under : static_cast<int>(over * (1 - m)) + static_cast<int>(under * m);
    });
    ExpectFirstFrame("menu_memories2", OneEntry(at, 37), expected);
  }
  // Without its mask the entry is left out altogether, rather than drawn unmasked.
  host.files.erase("mask");
  ExpectFirstFrame("menu_memories2", OneEntry({}, 100), input);
}

TEST_F(CommonFamily, MemoriesFollowsAMaskThatPlays) {
  // Frame 0 has green 0 and shows the clip's 100. Frame 1 has green 255 and leaves the canvas at
  // 200.
  host.files["mask"] = {{PixelFormatBGRA, {2, 2}}, 2, [](TestFrame& frame, int32_t index) {
                          frame.Paint({0, static_cast<uint8_t>(255 * index), 0, 0});
                        }};
  const auto menu =
      Menu("menu_memories2", kSize,
           OneEntry({}, 0) + Settings{{"isAdditionSourceImages", "false"}, {"additionSourcePaths", "clip"}});
  // The third frame shows the clip again, so the mask starts over after its last frame.
  for (const int luma : {100, 200, 100}) EXPECT_EQ(Processed(*menu, grey).At(0, 0, 0), luma);
}

TEST_F(CommonFamily, AnEntryWithoutAMaskHasItsOwnWeightAlone) {
  host.files["entry"] = Media::Flat({PixelFormatYUV420P, kEntry}, {50, 128, 128});
  host.files.erase("mask");
  // On the menu and the instruction page a weight of 0 counts as full, giving 50, while on the sub
  // page it hides the entry and leaves the darkened clip at 98. The parts of a blend are cut
  // separately: 1 percent of 50 adds 0 to 198, and 25 percent adds 12 to 150.
  const struct {
    const char* name;
    int percent;
    int luma;
  } kCases[] = {{"menu_common", 0, 50},           {"menu_common", 1, 198},   {"menu_common", 25, 12 + 150},
                {"menu_common", 100, 50},         {"submenu_common", 0, 98}, {"submenu_common", 50, 25 + 49},
                {"instructionmenu_common", 0, 50}};
  for (const auto& [name, percent, luma] : kCases) {
    const auto menu = Menu(name, kSize, OneEntry({}, percent) + withClip + withInstruction);
    EXPECT_EQ(Processed(*menu, grey).At(0, 0, 0), luma) << name << " at " << percent;
  }
}

TEST_F(CommonFamily, EntriesMoveAndFadeAtTheSizesThatWereSetFirst) {
  host.files["entry"] = Media::Flat({PixelFormatYUV420P, kEntry}, {40, 128, 128});
  // The second list of sizes does not replace the first but continues it: 4;2;6 followed by 8
  // makes the entries 4 by 2 and 6 by 8, as the converters below show.
  const auto menu = Menu("menu_common", kSize,
                         withClip + Settings{{"additionSourceNumber", "2"},
                                             {"isAdditionSourceImages", "true;false"},
                                             {"additionSourcePaths", "entry;clip"},
                                             {"additionSourceSizes", "4;2;6"},
                                             {"additionSourceSizes", "8;10;10"},
                                             {"startPositions", "0;0;30;20"},
                                             {"endPositions", "25;9;30;20"},
                                             {"moveFormulas", "0;2;0;0"},
                                             {"moveSpeeds", "10;0"},
                                             {"endTrans", "4;0"},
                                             {"fadeSpeeds", "1;0"}});
  rig.logging = true;
  // One fade step of four gives a quarter of 40 plus three quarters of 200. The entry has moved 10
  // to the right and 2 down.
  EXPECT_EQ(FirstLuma(Processed(*menu, grey), 10 + 150), std::pair(10, 2));
  EXPECT_EQ(FirstLuma(Processed(*menu, grey), 20 + 100), std::pair(20, 4));
  TestFrame settled = After(*menu, 4, grey);
  // Another step of 10 would lead from 20 past the end at 25, so the entry stops at exactly the
  // end position.
  EXPECT_EQ(FirstLuma(settled, 40), std::pair(25, 9));
  EXPECT_EQ(FirstLuma(settled, 100), std::pair(30, 20));
  EXPECT_THAT(rig.Logged("CreateImageConverterEx"),
              ElementsAre("CreateImageConverterEx(0, 4, 2, 4)", "CreateImageConverterEx(0, 4, 2, 4)",
                          "CreateImageConverterEx(30, 4, 2, 4)", "CreateImageConverterEx(0, 6, 8, 4)",
                          "CreateImageConverterEx(30, 6, 8, 4)"));

  // Nine entries are asked for while the lists describe two, and then nothing is drawn at all.
  Set(*menu, {{"additionSourceNumber", "9"}});
  EXPECT_TRUE(SameFrames(Processed(*menu, grey), grey));
}

TEST_F(CommonFamily, EachOpensAClipEntryAndItsMaskInItsOwnWay) {
  const auto calls = [&](const char* name, const Settings& more) {
    const auto menu =
        Menu(name, kSize, OneEntry({}, 100) + Settings{{"isAdditionSourceImages", "false"}} + more);
    // Cleared after the menu is built, so that only what the first frame does is listed. A clip
    // opened while the settings were applied is therefore missing from the log.
    rig.log.clear();
    rig.logging = true;
    Processed(*menu, grey);
    // Converter creation and memory copies are left out, as the comparison is about opening,
    // seeking and reading.
    std::erase_if(rig.log, [](const std::string& line) {
      return line.starts_with("Create") || line.starts_with("ZolvandMemCopy");
    });
    return rig.log;
  };
  EXPECT_THAT(calls("menu_common", withClip), ElementsAre("OpenSource(entry, )", "OpenSource(mask, )",
                                                          "ReadFrame(clip)", "ReadFrame(entry)"));
  // The sub page opens its clip only now, and reads its mask as a still picture before the frame
  // is composed. The other two that show the entry open the mask like a clip.
  EXPECT_THAT(calls("submenu_common", withClip),
              ElementsAre("OpenSource(clip, )", "OpenSource(entry, )", "OpenSource(mask, ImageImporter)",
                          "ReadFrame(mask)", "Seek(mask, 0)", "ReadFrame(clip)", "ReadFrame(entry)"));
  EXPECT_THAT(calls("menu_memories2", {}), ElementsAre("OpenSource(entry, )", "OpenSource(mask, )",
                                                       "ReadFrame(entry)", "ReadFrame(mask)"));
  // The instruction page does not open an entry that is not an image; it records an error and
  // shows its clip alone.
  EXPECT_THAT(calls("instructionmenu_common", withClip), ElementsAre("ReadFrame(clip)"));
  EXPECT_TRUE(Recorded(ErrFailed, "Invalid Prama Value", "dvd_effects_utils"));
}

TEST_F(CommonFamily, TheMenuNeedsItsClipAndASizeButNoEntry) {
  const Settings withSize = {{"additionSourceSizes", "8;8"}, {"backgroundMask", "mask"}};
  // Without the clip not even the caption appears, and the next line shows the same for a missing
  // size.
  ExpectFirstFrame("menu_common", OneEntry({}, 100) + withCaption, input);
  ExpectFirstFrame("menu_common", withClip + withCaption, input);
  TestFrame shown = Processed(*Menu("menu_common", kSize, withClip + withCaption + withSize), grey);
  EXPECT_EQ(FirstLuma(shown), std::pair(40, 24));
  // The background mask is set, but without an entry no window is drawn, so the canvas keeps its
  // 200.
  EXPECT_EQ(shown.At(0, 1, 1), 200);
  EXPECT_TRUE(NoError());
}

TEST_F(CommonFamily, TheSetUpRunsOnceEvenWhenNothingOpens) {
  host.files.erase("entry");
  host.files.erase("mask");
  for (const char* name : {"menu_common", "submenu_common", "instructionmenu_common"}) {
    const auto menu = Menu(name, kSize, OneEntry({}, 100) + withClip + withInstruction);
    rig.log.clear();
    rig.logging = true;
    After(*menu, 3, grey);
    EXPECT_TRUE(NoError()) << name;
    // Three frames but one attempt: a source that did not open is not tried again on the following
    // frames.
    EXPECT_THAT(rig.Logged("OpenSource(entry"), testing::SizeIs(1)) << name;
    EXPECT_THAT(rig.Logged("OpenSource(mask"), testing::SizeIs(1)) << name;
  }
}

TEST_F(CommonFamily, ThePagesDarkenTheIncomingFrameWithoutAClip) {
  // The sub page darkens by 2 percent a frame, and 25 frames give 50 percent: 8 + 100. The
  // instruction page starts at 2 and adds 4, so it gets there on frame 13. Both stop at 60
  // percent, where 200 becomes 80 + 9 = 89.
  const struct {
    const char* name;
    int frames;
    int luma;
  } kCases[] = {{"submenu_common", 1, 196},          {"submenu_common", 25, 8 + 100},
                {"submenu_common", 31, 89},          {"instructionmenu_common", 1, 196},
                {"instructionmenu_common", 13, 108}, {"instructionmenu_common", 16, 89}};
  for (const auto& [name, frames, luma] : kCases) {
    TestFrame result =
        After(*Menu(name, kSize, withInstruction + Settings{{"additionSourceNumber", "0"}}), frames, grey);
    EXPECT_EQ(result.At(0, 44, 30), luma) << name << " on frame " << frames;
    // At the limit chroma is 200 * 0.4 + 128 * 0.6 with each part cut, so 80 + 76.
    EXPECT_TRUE(luma != 89 || result.At(2, 0, 0) == 156);
  }
}

TEST_F(CommonFamily, APageClipOfAnotherSizeCoversWhatBothHold) {
  const Settings settings = withClip + Settings{{"additionSourceNumber", "0"}};
  // The page is 10 by 100 and the frame 45 by 31, so they share 10 columns. Column 9 shows the
  // darkened clip, and column 10 is neither covered nor darkened.
  TestFrame result = Processed(*Menu("submenu_common", {10, 100}, settings), grey);
  EXPECT_EQ(result.At(0, 9, 30), 98);
  EXPECT_EQ(result.At(0, 10, 30), 200);
}

TEST_F(CommonFamily, AnotherFormatComesBackComposedOrUntouched) {
  TestFrame wide = TestFrame::Random({PixelFormatYUV422P, kSize}, 7);
  // Appended to other settings, this turns the entry into a clip that has no frame to give.
  const Settings dry = {{"isAdditionSourceImages", "false"}, {"additionSourcePaths", "empty"}};
  for (const std::string name :
       {"menu_common", "submenu_common", "instructionmenu_common", "menu_memories2"}) {
    SCOPED_TRACE(name);
    const Settings settings =
        OneEntry({3, 5}, 60) + withInstruction + (name == "menu_memories2" ? Settings{} : withClip);
    // The expected picture is made by converting first and composing in the menu's own format,
    // then converting back.
    TestFrame composed = Processed(*Menu(name, kSize, settings), *Converted(wide, PixelFormatYUV420P, kSize));
    EXPECT_TRUE(SameFrames(Processed(*Menu(name, kSize, settings), wide),
                           TestFrame::Of(*Converted(composed, PixelFormatYUV422P, kSize))));
    // When composing fails, the original must come back rather than a copy converted there and
    // back, which could have lost chroma.
    EXPECT_TRUE(SameFrames(Processed(*Menu(name, kSize, settings + dry), wide), wide));
    EXPECT_TRUE(name == "submenu_common" ? Recorded(ErrFailed, "Bad Source", "CCommonSub") : NoError());
  }
}

TEST_F(CommonFamily, AMaskThatCannotBeScaledHidesItsEntryExceptOnTheSubPage) {
  host.files["entry"] = Media::Flat({PixelFormatYUV420P, kEntry}, {50, 128, 128});
  // The mask opens, but no picture of the needed size can be made from it. The menu then shows the
  // canvas, and the sub page draws the entry as if it had no mask.
  host.files["mask"] = Media{.shape = {PixelFormatMonoWhite, {8, 8}}};
  for (const auto& [name, luma] : {std::pair{"menu_common", 200}, {"submenu_common", 50}})
    EXPECT_EQ(After(*Menu(name, kSize, OneEntry({}, 100) + withClip), 2, grey).At(0, 0, 0), luma) << name;
}

TEST_F(CommonFamily, FailuresLeaveTheFrameAlone) {
  // No entry settings are given at all, which the sub page treats as an error while still passing
  // the frame on.
  ExpectFirstFrame("submenu_common", withClip, input);
  EXPECT_TRUE(Recorded(ErrFailed, "Null Pointer", "CCommonSub"));
  ExpectFirstFrame("menu_memories2", withCaption, input);
  EXPECT_TRUE(Recorded(ErrFailed, "Null Pointer", "CMemories2"));

  const Settings dry = OneEntry({}, 100) + withInstruction + Settings{{"sourcePath", "empty"}};
  ExpectFirstFrame("submenu_common", dry, input);
  EXPECT_TRUE(Recorded(ErrFailed, "Bad Source", "CCommonSub"));
  // The same clip without frames that is an error on the sub page is passed over silently by the
  // menu and the instruction page.
  ExpectFirstFrame("menu_common", dry, input);
  ExpectFirstFrame("instructionmenu_common", dry, input);
  EXPECT_TRUE(NoError());

  rig.failing = {Call::Convert};
  // The later source path replaces the empty one, so the clip can be read and it is the conversion
  // that fails.
  ExpectFirstFrame("submenu_common", dry + withClip, input);
  EXPECT_TRUE(Recorded(ErrFailed, "Null Pointer", "CCommonSub"));
}

}  // namespace
}  // namespace Zolvand::Testing
