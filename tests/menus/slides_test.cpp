/*
 * Plays a slide show of two flat pictures and reads one blue sample per frame, so that a whole run
 * becomes a list of numbers. Show merges a test's changes into default settings, Play draws the
 * next frames and Timeline predicts them. Play moves the show on, so a second call on the same
 * show carries on where the first stopped. Where numbers are not enough, the tests look at the
 * host's log, at whole frames or at recorded errors.
 */
#include "framework/random.h"
#include "tests/menus/menu_test.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;

class Slides : public MenuTest {
 protected:
  static constexpr Size kSize{24, 16};
  // The blue of the host's own frame. It differs from the 100, 200 and 0 of the pictures, so a
  // frame the show left alone can be told apart.
  static constexpr int kUntouched = 7;

  Slides() {
    for (const auto& [path, blue] : {std::pair<const char*, uint8_t>{"a", 100}, {"b", 200}, {"black", 0}})
      host.files[path] = Media::Flat({PixelFormatBGRA, {3, 2}}, {blue, 0, 0, 255});
  }

  // Two pictures of five seconds with fades of one, but for `changes`.
  Owned<IVideoProc> Show(const std::map<std::string, std::string>& changes = {}) {
    std::map<std::string, std::string> values = changes;
    // insert keeps keys that are already present, so the changes win over these defaults.
    values.insert({{"pictureNumber", "2"},
                   {"picturePaths", "a;b"},
                   {"blackSource", "black"},
                   {"playTime", "5;5"},
                   {"transitionTime", "1;1"},
                   {"transitionEffect", "fade;fade"},
                   {"pictureRotation", "0;0"}});
    Settings settings;
    for (const auto& [name, value] : values) settings.push_back({name, value});
    return Menu("slide", kSize, settings);
  }

  // The blue of one pixel on each of the next frames.
  std::vector<int> Play(IVideoProc& show, int frames) {
    std::vector<int> blues;
    while (std::ssize(blues) < frames) blues.push_back(Processed(show, input).At(0, 0, 0));
    return blues;
  }

  // What Play gives for the two pictures, with fades of so many frames, and on five frames after the end.
  static std::vector<int> Timeline(int firstFade, int secondFade) {
    // Five seconds are 125 frames, and a fade takes up the last ones of its picture: with 25, the
    // list starts with 100 plain frames and 25 blends that end at 200. A fade of 0 skips its loop
    // and with it the division.
    std::vector<int> blues(125 - firstFade, 100);
    for (int n = 1; n <= firstFade; ++n) blues.push_back(PlainBlend(200, 100, 1.0 * n / firstFade));
    blues.resize(250 - secondFade, 200);
    for (int n = 1; n <= secondFade; ++n) blues.push_back(PlainBlend(0, 200, 1.0 * n / secondFade));
    blues.resize(255, kUntouched);
    return blues;
  }

  const TestFrame input = TestFrame::Flat({PixelFormatBGRA, kSize, 2}, {kUntouched, 0, 0, 0});
};

TEST_F(Slides, EachPictureEndsInItsOwnTransition) {
  const struct {
    const char* times;
    int firstFade, secondFade;
  } kCases[] = {{"1;1", 25, 25}, {"3;1", 75, 25}, {"0;5", 0, 125}, {"6;-1", 0, 0}};
  // A transition longer than its picture's 5 seconds counts as none, and so does a negative one;
  // one of exactly 5 seconds fills the whole picture.
  for (const auto& [times, firstFade, secondFade] : kCases)
    EXPECT_EQ(Play(*Show({{"transitionTime", times}}), 255), Timeline(firstFade, secondFade)) << times;
  EXPECT_TRUE(NoError());
}

TEST_F(Slides, OpensEachPictureTwiceAndSeeksBoth) {
  rig.logging = true;
  const auto show = Show({{"playTime", "5;6"}, {"transitionTime", "2;1"}});
  EXPECT_TRUE(show->Seek(0));
  // Seeking to the start of a fresh show does not open a picture yet.
  EXPECT_THAT(rig.log, ElementsAre("GetImporter(SimpleHTMLTextImporter)"));
  rig.log.clear();
  EXPECT_TRUE(show->Seek(10500));
  // b is opened once as the picture shown, for 6000 ms, and once as the one arriving in the first
  // transition, for 2000 ms. 10500 ms lies 5500 into b and 500 into the last transition, which
  // starts at 11000 - 1000.
  EXPECT_THAT(rig.log, ElementsAre("OpenSource(a, ImageImporter)", "SetProperty(a, 2, 5000)",
                                   "OpenSource(b, ImageImporter)", "SetProperty(b, 2, 6000)",
                                   "OpenSource(black, ImageImporter)", "SetProperty(black, 2, 1000)",
                                   "OpenSource(b, ImageImporter)", "SetProperty(b, 2, 2000)", "Seek(b, 5500)",
                                   "Seek(black, 500)"));
}

TEST_F(Slides, PlaysOnFromAnySeekAsIfItHadPlayedThere) {
  const std::vector<int> timeline = Timeline(25, 25);
  for (const int playedBefore : {1, 110, 140, 240, 255}) {
    for (const int ms : {0, 2010, 4000, 4400, 5000, 7000, 9500, 10000}) {
      const auto show = Show();
      Play(*show, playedBefore);
      EXPECT_TRUE(show->Seek(ms));
      // A seek past the end at 10000 ms succeeds but moves nothing, so the show still goes on from
      // ms.
      EXPECT_TRUE(show->Seek(10001));
      // Times are rounded down to a frame: 2010 / 40 = 50.
      const std::vector<int> rest(timeline.begin() + ms / 40, timeline.end());
      EXPECT_EQ(Play(*show, rest.size()), rest) << ms << " ms after " << playedBefore << " frames";
    }
  }
}

TEST_F(Slides, ASeekIntoRandomBlocksCatchesUp) {
  const TestFrame played = After(*Show({{"transitionEffect", "graduate;fade"}}), 116, input);
  // The blocks come from this thread's generator; resetting it gives the second show the same
  // numbers as the first.
  ThreadRandom() = {};
  const auto show = Show({{"transitionEffect", "graduate;fade"}});
  // 4600 ms is 115 frames, so the next one is the 16th of the transition and has to hold the
  // blocks revealed in the 15 before it.
  show->Seek(115 * 40);
  EXPECT_TRUE(SameFrames(Processed(*show, input), played));
}

TEST_F(Slides, EveryTransitionTakesTheShortestAndLongestTimes) {
  for (const std::string name : {"fade", "clock", "graduate", "mosaic", "roll", "shutter", "turn"}) {
    const auto lasting = [&](const std::string& times) {
      return Show({{"playTime", times}, {"transitionTime", times}, {"transitionEffect", name + ";" + name}});
    };
    // The host gives even a picture without length one frame.
    EXPECT_THAT(Play(*lasting("0;0"), 3), ElementsAre(100, 200, kUntouched)) << name;
    // This many seconds is over two million million milliseconds, far beyond 32 bits. The frames
    // are not compared; the test asks for no recorded error.
    Play(*lasting("2147483647;1"), 2);
  }
  EXPECT_TRUE(NoError());
}

TEST_F(Slides, MissingPictures) {
  std::vector<int> expected = Timeline(25, 25);
  // Without the black picture the host's frame shows from the start of the last fade; without the
  // second picture, from the start of the first.
  std::fill(expected.begin() + 225, expected.end(), kUntouched);
  EXPECT_EQ(Play(*Show({{"blackSource", "missing"}}), 255), expected);
  std::fill(expected.begin() + 100, expected.end(), kUntouched);
  EXPECT_EQ(Play(*Show({{"picturePaths", "a;missing"}}), 255), expected);
  EXPECT_TRUE(NoError());
}

TEST_F(Slides, StalledPicturesCostALongShowNoMoreReadsThanAShortOne) {
  constexpr int kPictures = 50;
  const auto repeated = [](const std::string& item) {
    std::string list;
    for (int i = 0; i < kPictures; ++i) list += item + ";";
    return list;
  };
  host.files["stalled"].stalls = true;
  const auto show = Show({{"pictureNumber", std::to_string(kPictures + 2)},
                          {"picturePaths", "a;" + repeated("stalled") + "b"},
                          {"playTime", repeated("1;1")},
                          {"transitionTime", repeated("1;0")},
                          {"transitionEffect", repeated("none;none")},
                          {"pictureRotation", repeated("0;0")}});
  rig.logging = true;
  // First the arriving picture stalls, then one picture after another; the show still gets past them.
  int shown = 0;
  // Allows 25 frames for the transition out of a and one for each stalled picture. The log is
  // cleared per frame, so the limit below is on the reads that a single frame may cost.
  for (int frame = 1; frame <= 25 + kPictures && shown != 200; ++frame) {
    rig.log.clear();
    shown = Play(*show, 1)[0];
    ASSERT_LT(rig.Logged("ReadFrame").size(), 5000U) << frame;
  }
  EXPECT_EQ(shown, 200);
}

TEST_F(Slides, TurnsAndFlipsBothPicturesOfATransition) {
  const TestFrame picture = TestFrame::Random({PixelFormatBGRA, kSize});
  host.files["a"] = host.files["b"] = Media::Still(picture);
  const struct {
    std::string code, effect;
    Settings settings;
  } kCases[] = {{"1", "EffectNameRotate90X", {{"Rotate90XDerection", "1"}}},
                {"3", "EffectNameRotate90X", {{"Rotate90XDerection", "2"}}},
                {"2", "reverse", {{"vertical", "1"}}},
                {"4", "reverse", {}}};
  for (const auto& [code, effect, settings] : kCases) {
    const TestFrame expected = Processed(*Video(effect, settings), picture);
    // Frame 2 shows the first picture alone; frame 125 ends the first fade, where the second
    // picture has full weight.
    EXPECT_TRUE(SameFrames(After(*Show({{"pictureRotation", code + ";0"}}), 2, picture), expected)) << code;
    EXPECT_TRUE(SameFrames(After(*Show({{"pictureRotation", "0;" + code}}), 125, picture), expected)) << code;
  }
}

TEST_F(Slides, CaptionsStayAsRenderedAndNeedOneDescriptionEach) {
  const std::string red = "A;Sans;regular;12;255;0;0;3;4;0;0;false;true;100;1";
  const auto show = Show({{"textInfos", red + "\\too short"}});
  // Frame 110 lies inside the first fade, yet the caption is at full strength, and it stays white
  // although its description asks for red. The malformed second description does not take the
  // first caption away.
  EXPECT_EQ(After(*show, 110, input).PixelAt(3, 4).word & Pixel::kColorBits, 0xFFFFFFU);
  EXPECT_TRUE(Recorded(ErrFailed, "Invalid Prama Value"));
  // 20 frames further on is frame 130, within the second picture.
  EXPECT_EQ(After(*show, 20, input).PixelAt(0, 0), Pixel::Of(200, 0, 0, 255));
  // One description for two pictures is too few, so the first picture goes without its caption as
  // well.
  EXPECT_EQ(Processed(*Show({{"textInfos", red}}), input).PixelAt(3, 4), Pixel::Of(100, 0, 0, 255));
}

TEST_F(Slides, RefusesShortListsUntilTheyHaveGrown) {
  for (const auto& [name, item] : Settings{{"picturePaths", "a"},
                                           {"playTime", "5"},
                                           {"transitionTime", "1"},
                                           {"transitionEffect", "fade"},
                                           {"pictureRotation", "0"}}) {
    const auto show = Show({{name, item}});
    EXPECT_TRUE(SameFrames(Processed(*show, input), input));
    EXPECT_TRUE(Recorded(ErrFailed, "Invalid Param Value", "CSlides")) << name;
    // Setting the list again adds to it: the same single item that was refused now completes the
    // pair.
    Set(*show, {{name, item}});
    EXPECT_THAT(Play(*show, 1), ElementsAre(100));
  }
}

TEST_F(Slides, RefusesOtherOutputsWithoutLosingTime) {
  const auto show = Show();
  const TestFrame yuv = TestFrame::Random({PixelFormatYUV420P, kSize});
  EXPECT_TRUE(SameFrames(Processed(*show, yuv), yuv));
  EXPECT_TRUE(Recorded(ErrBadPixelFormat, "Bad pixel format", "CSlides"));
  const TestFrame taller = TestFrame::Random({PixelFormatBGRA, {24, 17}});
  EXPECT_TRUE(SameFrames(Processed(*show, taller), taller));
  EXPECT_TRUE(Recorded(ErrFailed, "dimension not match", "CSlides"));
  // The two refused frames took no time from the show, which still starts at the first entry.
  EXPECT_EQ(Play(*show, 255), Timeline(25, 25));
}

}  // namespace
}  // namespace Zolvand::Testing
