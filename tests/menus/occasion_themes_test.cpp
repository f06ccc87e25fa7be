// The memories, special occasion, baby, festival, pets and vignette menus.
#include "framework/sysutils.h"
#include "tests/menus/menu_test.h"
#include "tests/support/examples.h"
#include "tests/support/test_platform.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Both sizes are odd, so luma positions and halved chroma positions do not line up at the edges,
// which the plain drawings below have to reproduce.
constexpr Size kPage{45, 31};
constexpr Size kWindow{19, 13};

Shape Yuv(Size size, bool topDown = true) { return {PixelFormatYUV420P, size, 2, topDown}; }
Shape Bgra(Size size) { return {PixelFormatBGRA, size, 4}; }

TestFrame Fitted(TestFrame frame, Size size, PixelFormat format = PixelFormatYUV420P) {
  return *Converted(frame, format, size);
}

// Whether the plane has a sample at this position. Negative positions are allowed, since callers
// pass offsets from a window that may lie partly off the page.
bool Holds(TestFrame& frame, int plane, int x, int y) {
  return !frame.Samples(plane).Part({x, y, 1, 1}).Empty();
}

// A sample by its row in the picture, not in memory.
uint8_t Upright(TestFrame& frame, int plane, int x, int y) {
  // In a bottom-up frame of 20 rows, picture row 0 is memory row 19.
  return frame.At(plane, x, frame.IsTopDown() ? y : frame.Samples(plane).rows - 1 - y);
}

// 0 outside the picture.
double AlphaAt(TestFrame& picture, int x, int y) {
  // A BGRA pixel takes four samples of its one plane, so the bounds are tested at 4 * x while
  // PixelAt takes x itself.
  return Holds(picture, 0, 4 * x, y) ? picture.PixelAt(x, y).A() / 255.0 : 0;
}

// Calls `visit(sample, plane, scale, x, y)` for all samples of a 4:2:0 frame.
template <class Visit>
void Walk(TestFrame& frame, Visit visit) {
  // The position handed to `visit` is in the plane's own samples; multiplied by `scale` it becomes
  // a luma position, which is how masks and shapes are looked up for chroma.
  for (int plane = 0; plane < 3; ++plane) {
    ForEachPosition(frame.Samples(plane).Extent(),
                    [&](int x, int y) { visit(frame.At(plane, x, y), plane, plane == 0 ? 1 : 2, x, y); });
  }
}

// Draws `content` at the luma position `at`, with the alpha of `shape` as its weight. An alpha of
// `opaqueFrom` or more counts as 1; the default changes nothing.
void PlainWindow(TestFrame& canvas, TestFrame content, TestFrame shape, Point at, double opaqueFrom = 1) {
  Walk(canvas, [&](uint8_t& sample, int plane, int scale, int x, int y) {
    // The content's offset is halved with truncation, the shape's is not. For chroma with at.x =
    // -3, sample 4 takes content column 4 + 1 = 5 but shape column 8 + 3 = 11.
    const int column = x - at.x / scale;
    const int row = y - at.y / scale;
    if (!Holds(content, plane, column, row)) return;
    const double alpha = AlphaAt(shape, scale * x - at.x, scale * y - at.y);
    sample = PlainBlend(Upright(content, plane, column, row), sample, alpha < opaqueFrom ? alpha : 1);
  });
}

// Lays a grey of the given luma over the canvas, weighted by the alpha of `shape`. Outside the
// shape the weight is 0 and the blend gives back the old sample.
void PlainShade(TestFrame& canvas, int luma, TestFrame shape, Point at = {}) {
  Walk(canvas, [&](uint8_t& sample, int plane, int scale, int x, int y) {
    sample = PlainBlend(plane == 0 ? luma : 128, sample, AlphaAt(shape, scale * x - at.x, scale * y - at.y));
  });
}

// Names that occur twice are both kept, in order. Tests use this to override a value of TwoEntries
// by giving the same name again later.
Settings operator+(Settings first, const Settings& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Settings OneCaption(const std::string& description) {
  return {{"textNumber", "1"}, {"textInfos", description}};
}

// Settings for a clip and two additional entries. Each list holds one item per entry, and
// `areImages` says for each entry whether it is a picture.
Settings TwoEntries(const std::string& areImages = "true;true") {
  return {{"sourcePath", "clip"},
          {"additionSourceNumber", "2"},
          {"isAdditionSourceImages", areImages},
          {"additionSourcePaths", "picture0;picture1"},
          {"maskPaths", "mask0;mask1"}};
}

class OccasionTest : public MenuTest {
 protected:
  // Puts a random picture behind a path, and returns it.
  TestFrame Serve(const std::string& path, const Shape& shape) {
    // The seed rises with each call, so pictures served in one test differ and a mixed-up source
    // shows as a mismatch. Serving a path again replaces its picture.
    const TestFrame picture = TestFrame::Random(shape, ++seed_);
    host.files[path] = Media::Still(picture);
    return picture;
  }

  // Frame i of "clip" is the random frame of seed i.
  void ServeMovingClip(const Shape& shape, int32_t frames) {
    // An expectation can rebuild a clip frame from its number alone, so drawing the wrong moment
    // of the clip fails the comparison.
    host.files["clip"] = {shape, frames, [](TestFrame& frame, int32_t index) { frame.Randomize(index); }};
  }

  // Every path gives a dark clip or a transparent picture, on which captions stand out.
  void ServeBlanks() {
    host.anyClip = Media::Flat(Yuv({4, 4}), {0, 128, 128});
    host.anyPicture = Media::Flat(Bgra({4, 4}), {});
  }

  // Where the caption is on each of the next frames.
  std::vector<std::pair<int, int>> CaptionPath(IVideoProc& menu, int frames) {
    std::vector<std::pair<int, int>> path;
    // Each frame gets a new page, so a caption drawn earlier cannot be found again. A caption that
    // is not fully opaque counts as hidden, because FirstLuma looks for the exact value 235.
    for (int i = 0; i < frames; ++i) path.push_back(FirstLuma(Processed(menu, TestFrame(Yuv(kPage)))));
    return path;
  }

  // Plays a menu up to the last of the given frames, and compares those with `plain(page, frame number)`.
  void ExpectFrames(const std::string& name, Size size, const Settings& settings,
                    const std::vector<int>& frames, const std::function<void(TestFrame&, int)>& plain) {
    // The frame numbers must start at 1 or more and rise strictly, because After plays at least
    // one frame even for a count of 0. For {1, 4, 7, 12} it plays 1, 3, 3 and 5 frames and
    // compares the last of each run.
    const TestFrame input = TestFrame::Random(Yuv(size), 99);
    for (const int32_t features : kCpuSettings) {
      rig.UseCpu(features);
      // A new menu for each CPU setting restarts the frame count, so the same numbers hold for
      // every setting.
      const auto menu = Menu(name, size, settings);
      int played = 0;
      for (const int n : frames) {
        TestFrame expected = input;
        plain(expected, n);
        EXPECT_TRUE(SameFrames(After(*menu, n - played, input), expected)) << name << ", frame " << n;
        played = n;
      }
    }
    EXPECT_TRUE(NoError());
  }

  // Expects the second frame to come back as it went in, without a recorded error. The caption in
  // the corner would alter the page if the menu still got as far as drawing captions.
  void ExpectUntouched(const std::string& name, const Settings& settings) {
    ExpectFrames(name, kPage, settings + OneCaption(Caption(0, 0)), {2}, [](TestFrame&, int) {});
  }

 private:
  uint32_t seed_ = 1000;
};

std::pair<int, int> At(int x, int y) { return {x, y}; }
// What FirstLuma returns when it finds no caption.
const std::pair<int, int> kHidden = At(-1, -1);

TEST_F(OccasionTest, EachMenuDeclaresItsProperties) {
  const std::string captioned = "sourcePath;#textNumber;textInfos;";
  const std::string moving =
      "#additionSourceNumber;additionSourcePaths;startPositions;endPositions;moveFormulas;";
  // Here moveSpeeds is a list in text form, one speed per entry; submenu_festival below declares
  // it as a single integer instead.
  const std::string layered = captioned + moving + "isAdditionSourceImages;maskPaths;moveSpeeds;";
  const std::string fading = layered + "startTrans;endTrans;fadeSpeeds;";
  const std::pair<std::string, std::string> menus[] = {
      {"menu_memories", layered},
      {"menu_specialoccasion", fading},
      {"menu_babyboy", captioned},
      {"menu_babygirl", fading},
      {"menu_festival",
       captioned + "backgroundMask;#maskBlackWidth;#maskBlackHeight;maskBlackPosition;#startLoopFrameCount"},
      {"submenu_festival", moving + "backgroundMask;#moveSpeeds"},
      {"menu_pets", fading + "backgroundMask"},
      {"menu_vignette", fading}};
  for (const auto& [name, own] : menus) {
    const auto menu = Video(name);
    std::vector<std::string> declared;  // "#" marks an integer
    for (const std::string& property : PropertyNames(*menu)) {
      PropertyType type{};
      menu->GetProperty(property.c_str(), &type);
      declared.push_back((type == PropertyTypeInt32 ? "#" : "") + property);
    }
    EXPECT_EQ(menu->GetName(), name);
    // The order of declaration is free, but a missing, additional or differently typed property
    // fails.
    EXPECT_THAT(declared,
                testing::UnorderedElementsAreArray(SplitString("#duration;#width;#height;" + own, ";")))
        << name;
  }
}

// The clip's reads all fail on the second and third frames, which therefore draw nothing and are not counted:
// the captions go on as if those frames had not been.
TEST_F(OccasionTest, AFrameWithoutAClipFrameIsNotCounted) {
  ServeBlanks();
  const std::string accelerating = Caption(0, 9, "0;0;true;40;0;0;0;2;0");
  const struct {
    const char* name;
    Settings settings;
    std::vector<std::pair<int, int>> path;
  } kCases[] = {
      // Steps of 2 n: 2, then 2 + 4 and 6 + 6.
      {"menu_specialoccasion",
       TwoEntries() + OneCaption(accelerating),
       {At(2, 9), kHidden, kHidden, At(6, 9), At(12, 9)}},
      {"menu_pets",
       Settings{{"sourcePath", "clip"}} + OneCaption(accelerating),
       {At(2, 9), kHidden, kHidden, At(6, 9), At(12, 9)}},
      // Shown from frame 3, one step of 3 to the left.
      {"menu_memories",
       TwoEntries() + OneCaption(Caption(30, 9, "0;3;true;0;0;0;0;3;0")),
       {kHidden, kHidden, kHidden, kHidden, At(27, 9)}},
  };
  for (const auto& [name, settings, path] : kCases) {
    const auto menu = Menu(name, kPage, settings);
    // One good frame comes first, so the failure hits a menu that is already counting.
    std::vector<std::pair<int, int>> seen = CaptionPath(*menu, 1);
    // In the menu_memories case, the two failed frames leave the count at 1. The fourth frame
    // played is thus number 2, still hidden, and the fifth is number 3, where the caption appears.
    rig.failing = {Call::ReadFrame};
    for (const auto& at : CaptionPath(*menu, 2)) seen.push_back(at);
    rig.failing.clear();
    for (const auto& at : CaptionPath(*menu, 2)) seen.push_back(at);
    EXPECT_EQ(seen, path) << name;
  }
}

using Memories = OccasionTest;

TEST_F(Memories, TwoWindowsSlideLeftAndUp) {
  const TestFrame photo = Serve("picture0", Bgra({24, 10}));
  const TestFrame photoMask = Serve("mask0", Bgra({21, 14}));
  // Served but absent from the expectation: the second window shows the clip through mask1, not
  // this picture.
  Serve("picture1", Bgra({2, 2}));
  const TestFrame clipMask = Serve("mask1", Bgra(kWindow));
  const TestFrame clip = Serve("clip", Yuv({30, 20}, false));
  // Positions are x;y pairs per entry. The photo moves 7 columns and 1 row a frame: 40 - 7 * 4 =
  // 12 and 9 - 4 = 5 at frame 4. At frame 7 the column would be -9 and is held at -5.
  const Settings motion = {{"startPositions", "40;9;12;60"},
                           {"endPositions", "-5;-3;7;4"},
                           {"moveFormulas", "0;1;1;2"},
                           {"moveSpeeds", "7;1"}};
  // The clip's row follows from its column before that is held: 60 - (12 - n + 2) * n.
  const std::map<int, std::pair<Point, Point>> corners = {
      {1, {{33, 8}, {11, 47}}}, {4, {{12, 5}, {8, 20}}}, {7, {{-5, 2}, {7, 11}}}, {12, {{-5, -3}, {7, 36}}}};
  ExpectFrames("menu_memories", kPage, TwoEntries() + motion, {1, 4, 7, 12}, [&](TestFrame& page, int n) {
    // The photo goes first, since the clip's window blends with whatever is already beneath it.
    PlainWindow(page, Fitted(photo, {24, 10}), photoMask, corners.at(n).first);
    PlainWindow(page, Fitted(clip, kWindow), clipMask, corners.at(n).second);
  });
}

TEST_F(Memories, NeedsTwoPicturesAndTheClip) {
  ServeBlanks();
  // The first case marks the second entry as not a picture; the next one gives a single mask path
  // for two entries.
  ExpectUntouched("menu_memories", TwoEntries("true;false"));
  ExpectUntouched("menu_memories", TwoEntries() + Settings{{"maskPaths", "mask0"}});
  ExpectUntouched("menu_memories", TwoEntries() + Settings{{"sourcePath", ""}});
}

TEST_F(Memories, CaptionsSlideAtOneSpeedFromTheirStartFrame) {
  ServeBlanks();
  const auto menu =
      Menu("menu_memories", kPage, TwoEntries() + OneCaption(Caption(30, 20, "0;2;true;22;15;-1;1;3;0")));
  rig.logging = true;
  // Each step takes 3 columns and 2 rows, and the first is already taken on start frame 2. The
  // third would give (21, 14) and is held at the end position (22, 15).
  EXPECT_THAT(CaptionPath(*menu, 5), ElementsAre(kHidden, At(27, 18), At(24, 16), At(22, 15), At(22, 15)));
  // The masks are still pictures here, and playing the menu must not seek in them.
  EXPECT_THAT(rig.Logged("Seek(mask"), IsEmpty());
}

using SpecialOccasion = OccasionTest;

TEST_F(SpecialOccasion, TheVeilLightensAndTheOrnamentIsOpaqueFromSixtyPercent) {
  const TestFrame clip = Serve("clip", Yuv({30, 20}, false));
  const TestFrame veil = Serve("mask0", Bgra(kPage));
  TestFrame ornament = TestFrame::Random(Bgra(kWindow));
  // Alpha bytes on either side of the limit: 152 / 255 is just under 0.6 and stays a blend, while
  // 153 / 255 is 0.6 and counts as opaque.
  ornament.At(0, 4 * 10 + 3, 6) = 152;
  ornament.At(0, 4 * 11 + 3, 6) = 153;
  host.files["picture1"] = Media::Still(ornament);
  const Settings settings = TwoEntries() + Settings{{"startPositions", "0;0;-8;25"},
                                                    {"endPositions", "0;0;9;-3"},
                                                    {"moveFormulas", "0;0;-1;0"},
                                                    {"moveSpeeds", "0;5"}};
  // The column is -8 + 5 * n and the row 25 minus n times that column: 25 + 3 = 28 at frame 1, 25
  // - 2 * 7 / 7 * 2 = 21 at frame 2 and 25 - 3 * 7 = 4 at frame 3. Frame 4 passes both ends and is
  // held at (9, -3).
  const std::map<int, Point> corners = {{1, {-3, 28}}, {2, {2, 21}}, {3, {7, 4}}, {4, {9, -3}}};
  for (const bool veiled : {true, false}) {
    // Without its mask the veil is left out, but the clip and the ornament are still drawn and no
    // error is expected. The veiled round has to run first, as the file is not put back.
    if (!veiled) host.files.erase("mask0");
    ExpectFrames("menu_specialoccasion", kPage, settings, {1, 2, 3, 4}, [&](TestFrame& page, int n) {
      TestFrame background = Fitted(clip, kPage);
      // The clip replaces the whole page before the veil and the ornament are blended over it, so
      // nothing of the input remains.
      Walk(page,
           [&](uint8_t& sample, int plane, int, int x, int y) { sample = Upright(background, plane, x, y); });
      if (veiled) PlainShade(page, 235, veil);
      PlainWindow(page, Fitted(ornament, kWindow), ornament, corners.at(n), 0.6);
    });
  }
  ExpectUntouched("menu_specialoccasion", TwoEntries("true;false"));
}

TEST_F(SpecialOccasion, CaptionsAccelerateWhateverTheirStartFrame) {
  ServeBlanks();
  const auto menu =
      Menu("menu_specialoccasion", kPage, TwoEntries() + OneCaption(Caption(0, 9, "0;0;true;25;6;0;-1;2;0")));
  // The column grows by 2 * n: 2, 6, 12, 20, and then 30, held at 25. The row rises by one a frame
  // until it is held at 6.
  EXPECT_THAT(CaptionPath(*menu, 5), ElementsAre(At(2, 8), At(6, 7), At(12, 6), At(20, 6), At(25, 6)));
}

using BabyBoy = OccasionTest;

TEST_F(BabyBoy, TheDiscSlidesInAndStops) {
  TestFrame clip = Fitted(Serve("clip", Yuv({200, 200}, false)), {200, 200});
  const auto plain = [&](TestFrame& page, int n) {
    // The centre comes in from the left at 5 columns a frame and reaches 200 at frame 180, so
    // frame 181 checks that it stops. At frame 120 it is at -100 and nothing of the disc is on the
    // page yet.
    const int center = std::min(5 * n - 700, 200);
    Walk(page, [&](uint8_t& sample, int plane, int scale, int x, int y) {
      const int dx = scale * x - center;
      const int dy = scale * y - 200;
      // The clip's left edge is 100 left of the centre and its top is at row 100. Both are halved
      // for chroma, while the circle is tested at luma positions, with its edge included.
      const int column = x - (center - 100) / scale;
      const int row = y - 100 / scale;
      if (dx * dx + dy * dy <= 10000 && Holds(clip, plane, column, row)) sample = clip.At(plane, column, row);
    });
  };
  ExpectFrames("menu_babyboy", {305, 303}, {{"sourcePath", "clip"}}, {120, 133, 167, 181}, plain);
}

TEST_F(BabyBoy, CaptionsAccelerateFromTheirStartFrameAndFailedFramesDoNotCount) {
  ServeBlanks();
  const auto menu =
      Menu("menu_babyboy", kPage,
           OneCaption(Caption(1, 9, "0;2;true;11;0;0;-1;2;0")) + Settings{{"sourcePath", "clip"}});
  rig.failing = {Call::Convert};
  EXPECT_THAT(CaptionPath(*menu, 2), ElementsAre(kHidden, kHidden));
  rig.failing.clear();
  // From start frame 2 the column grows by 2 * (n - 2), so the first step is 0: 1, 1 + 2, 3 + 4,
  // and then 13, held at 11. The two failed conversions before this have not moved the count.
  EXPECT_THAT(CaptionPath(*menu, 5), ElementsAre(kHidden, At(1, 8), At(3, 7), At(7, 6), At(11, 5)));
}

using BabyGirl = OccasionTest;

TEST_F(BabyGirl, TheBandGoesByTheHeightAndTheInsetFadesInWhereItsMaskIsWhite) {
  struct Layout {
    int height, first, last;
    bool topDown;
  };
  // `first` and `last` are luma rows and both belong to the band. The height of 480 has first
  // after last, which makes the band empty: no clip is drawn, only the inset.
  for (const Layout& layout :
       {Layout{404, 44, 362, true}, {540, 59, 484, true}, {540, 59, 484, false}, {480, 1, 0, true}}) {
    const Size size{21, layout.height};
    TestFrame clip = Fitted(Serve("clip", Yuv(size, layout.topDown)), size);
    TestFrame inset = Serve("picture0", Yuv(size));
    TestFrame mask = Serve("mask0", Yuv(size));
    const auto inBand = [&](int row) { return row >= layout.first && row <= layout.last; };
    ExpectFrames("menu_babygirl", size, TwoEntries("false;false"), {119, 121, 130, 141},
                 [&](TestFrame& page, int n) {
                   Walk(page, [&](uint8_t& sample, int plane, int scale, int x, int y) {
                     const int row = clip.IsTopDown() ? y : size.height / scale - 1 - y;
                     // Both the page's row and the clip's row in memory must lie in the band. In
                     // the bottom-up layout of height 540, page row 484 maps to 55, which is
                     // before 59, so rows 481 to 484 keep the input.
                     if (inBand(scale * y) && inBand(scale * row)) sample = clip.At(plane, x, row);
                     // The weight is 0 at frame 120, 0.05 at 121, 0.5 at 130 and 1 from 140 on.
                     // Chroma takes its decision from the mask's luma, and the inset blends over
                     // the clip drawn just before.
                     if (n >= 120 && mask.At(0, scale * x, scale * y) >= 224)
                       sample = PlainBlend(inset.At(plane, x, y), sample, n > 140 ? 1 : 1 - (140 - n) / 20.0);
                   });
                 });
  }
}

TEST_F(BabyGirl, CaptionsFadeFromTheirStartValueAndNeedAClipEntry) {
  ServeBlanks();
  const auto menu = Menu("menu_babygirl", kPage,
                         TwoEntries("false;true") + OneCaption(Caption(2, 2, "50;1;false;true;100;5")));
  rig.logging = true;
  // The first frame shows the start value itself, before any step: 235 * 0.5 gives 117.
  EXPECT_EQ(Processed(*menu, TestFrame(Yuv(kPage))).At(0, 2, 2), 117);
  // Only the entry marked as a clip is opened; the second entry's picture and mask are not
  // touched.
  EXPECT_THAT(rig.Logged("OpenSource"),
              ElementsAre("OpenSource(clip, )", "OpenSource(picture0, )", "OpenSource(mask0, )"));
  // Neither two pictures nor a bare clip provides the clip entry, so even the caption is not
  // drawn.
  ExpectUntouched("menu_babygirl", TwoEntries());
  ExpectUntouched("menu_babygirl", {{"sourcePath", "clip"}});
}

class Festival : public OccasionTest {
 protected:
  static Settings Shrinking(int fullSizeFrames, Size window, const std::string& corner) {
    return {{"sourcePath", "clip"},
            {"backgroundMask", "mask"},
            {"startLoopFrameCount", std::to_string(fullSizeFrames)},
            {"maskBlackWidth", std::to_string(window.width)},
            {"maskBlackHeight", std::to_string(window.height)},
            {"maskBlackPosition", corner}};
  }

  // Compares the menu with the clip scaled into the given rectangle on each listed frame. An empty
  // rectangle means that the page stays as it was.
  void ExpectClipAt(Size size, const Settings& settings, const std::map<int, Rect>& places) {
    const TestFrame source = Serve("clip", Yuv({30, 20}));
    TestFrame mask = Serve("mask", Yuv(size));
    std::vector<int> frames;
    // The map's keys are unique and sorted, as ExpectFrames needs them.
    for (const auto& place : places) frames.push_back(place.first);
    ExpectFrames("menu_festival", size, settings, frames, [&](TestFrame& page, int n) {
      const Rect place = places.at(n);
      if (place.Empty()) return;
      TestFrame clip = Fitted(source, {place.width, place.height});
      Walk(page, [&](uint8_t& sample, int plane, int scale, int x, int y) {
        const int column = x - place.x / scale;
        const int row = y - place.y / scale;
        // The clip shows where the mask's luma is at most 219. The additional luma test matters
        // for odd corners: with place.x = 25, chroma sample 12 is column 0 of the clip's chroma,
        // but its luma position is 24 - 25 = -1, so it is skipped.
        if (mask.At(0, scale * x, scale * y) <= 219 &&
            Holds(clip, 0, scale * x - place.x, scale * y - place.y) && Holds(clip, plane, column, row))
          sample = clip.At(plane, column, row);
      });
    });
  }
};

TEST_F(Festival, TheClipShrinksBehindTheMaskAndStopsOneStepEarly) {
  // Positions with three numbers or one are ignored, and the earlier 25;17 stays in force. The
  // caption added below is not expected on the page either.
  const Settings ignored = {{"maskBlackPosition", "1;2;3"}, {"maskBlackPosition", "1"}};
  // After two full frames, each step takes 10 columns and 7 rows: 81 by 64 at frame 3. At frame 6
  // the width reaches 51 and shrinking ends with the height at 71 - 28 = 43, not the window's 36.
  ExpectClipAt({91, 71}, Shrinking(2, {51, 36}, "25;17") + ignored + OneCaption(Caption(0, 0)),
               {{2, {0, 0, 91, 71}},
                {3, {10, 7, 81, 64}},
                {6, {25, 17, 51, 43}},
                {7, {25, 17, 51, 43}},
                {9, {25, 17, 51, 43}}});
}

TEST_F(Festival, AFirstStepToTheWindowsSizeIsTaken) {
  // One step of 10 would go past the width of 40, so the first frame already has the window's size
  // and place.
  ExpectClipAt(kPage, Shrinking(0, {40, 30}, "-3;-5"), {{1, {-3, -5, 40, 30}}, {2, {-3, -5, 40, 30}}});
}

TEST_F(Festival, AClipThatShrinksToNothingStaysAwayAndAWidthOfZeroDoesNotDivide) {
  // The width falls by 10 a frame from 40, leaving 10 at frame 3 and nothing from frame 4 on.
  ExpectClipAt({40, 30}, Shrinking(0, {}, "0;0"), {{3, {0, 0, 10, 9}}, {4, {}}, {6, {}}});
  // The width of 0 is set after the real one and overrides it. The clip then takes the window's
  // width at once but keeps the page's full height.
  ExpectClipAt(kPage, Shrinking(0, {20, 10}, "4;4") + Settings{{"width", "0"}}, {{1, {4, 0, 20, 31}}});
}

class FestivalSub : public OccasionTest {
 protected:
  // The number of entries is set last, after the lists it applies to. The path "missing" is not
  // served: its entry is left out without an error, and the other two keep their own positions.
  const Settings settings = {{"additionSourcePaths", "first;missing;second"},
                             {"startPositions", "20;9;0;0;41;20"},
                             {"endPositions", "-7;-3;0;0;13;11"},
                             {"moveFormulas", "1;-4"},
                             {"moveSpeeds", "7"},
                             {"backgroundMask", "mask"},
                             {"additionSourceNumber", "3"}};
};

TEST_F(FestivalSub, ClipsSlideBehindTheMask) {
  TestFrame clips[] = {Serve("first", Yuv(kPage)), Serve("second", Yuv(kPage))};
  TestFrame mask = Serve("mask", Yuv(kPage));
  ExpectFrames("submenu_festival", kPage, settings, {1, 2, 3, 5}, [&](TestFrame& page, int n) {
    // Both clips move 7 columns and 3 rows a frame, each held at its own end: at frame 5 the first
    // would be at (-15, -6) and stays at (-7, -3).
    const Point corners[] = {{std::max(20 - 7 * n, -7), std::max(9 - 3 * n, -3)},
                             {std::max(41 - 7 * n, 13), std::max(20 - 3 * n, 11)}};
    for (int i = 0; i < 2; ++i) {
      const Point at = corners[i];
      // This walks the clip and writes to the page, so the target needs the bounds checks. At
      // frame 3 the first corner is at column -1: chroma column 0 has a target of 0 but a luma
      // position of -1, and is not drawn.
      Walk(clips[i], [&](uint8_t& sample, int plane, int scale, int column, int row) {
        const Point luma{at.x + scale * column, at.y + scale * row};
        const Point target{at.x / scale + column, at.y / scale + row};
        if (Holds(page, 0, luma.x, luma.y) && mask.At(0, luma.x, luma.y) <= 219 &&
            Holds(page, plane, target.x, target.y))
          page.At(plane, target.x, target.y) = sample;
      });
    }
  });
}

TEST_F(FestivalSub, AListOfAnotherLengthIsReportedOnEveryFrame) {
  ServeBlanks();
  const TestFrame input = TestFrame::Random(Yuv(kPage));
  for (const char* list : {"additionSourcePaths", "startPositions", "endPositions"}) {
    // Three entries need three paths and six position numbers, so two items are wrong for each of
    // these lists.
    const auto page = Menu("submenu_festival", kPage, settings + Settings{{list, "1;2"}});
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(SameFrames(Processed(*page, input), input));
      EXPECT_TRUE(Recorded(ErrFailed, "Invalid Param Info", "CFesitvalSub")) << list;
      // Correct settings given after the first failure do not revive the page: the second frame
      // reports the same error and again returns the input.
      Set(*page, settings);
    }
  }
}

using Pets = OccasionTest;

TEST_F(Pets, ThreeMomentsTravelInOneShapeWhateverTheOrderOfTheSettings) {
  const Shape clip = Yuv({30, 20}, false);
  ServeMovingClip(clip, 225);
  const TestFrame mask = Serve("mask0", Bgra(kWindow));
  // Only "clip" and "mask0" are served. The entries' own paths, and the masks "b" and "c", do not
  // exist, yet no error is expected, because the copies all show the main clip through the first
  // mask.
  const Settings settings = {{"sourcePath", "clip"},
                             {"isAdditionSourceImages", "true;false;false"},
                             {"additionSourcePaths", "a;b;c"},
                             {"maskPaths", "mask0;b;c"},
                             {"startPositions", "-8;20;9;14;30;2"},
                             {"endPositions", "3;-3;50;0;14;7"},
                             {"moveFormulas", "-2;1;0;-2;0;0"},
                             {"moveSpeeds", "5;0;0"},
                             {"startTrans", "0;0;0"},
                             {"endTrans", "0;0;0"},
                             {"fadeSpeeds", "0;0;0"},
                             {"additionSourceNumber", "3"}};
  rig.logging = true;
  ExpectFrames("menu_pets", kPage, settings, {1, 2, 3}, [&](TestFrame& page, int n) {
    // The first copy is held at (3, -3) on frame 3, where 20 - 27 would be -7. With a speed of 0,
    // the second stays in column 9 and the third is at its end position from the first frame.
    const Point corners[] = {{std::min(5 * n - 8, 3), std::max(20 - 9 * n, -3)}, {9, 14 - 2 * n}, {14, 7}};
    // The copies start at these frames of the clip and advance together, so at frame 3 they show
    // 2, 76 and 152.
    const int firstFrames[] = {0, 74, 150};
    for (int i = 0; i < 3; ++i)
      PlainWindow(page, Fitted(TestFrame::Random(clip, firstFrames[i] + n - 1), kWindow), mask, corners[i]);
  });
  // The seek to 2999 lands on clip frame 74 and the seek to 6000 on frame 150, the starts of the
  // second and third copies.
  EXPECT_THAT(rig.log, testing::IsSupersetOf({"Seek(mask0, 0)", "Seek(clip, 2999)", "Seek(clip, 6000)"}));
}

TEST_F(Pets, ACopyWithoutAnEntryIsLeftOut) {
  const TestFrame clip = Serve("clip", Yuv(kWindow));
  const TestFrame mask = Serve("mask0", Bgra(kWindow));
  TestFrame expected(Yuv(kPage));
  // Two entries give two copies, both at the corner and through the same mask. They must be
  // blended twice, since a second pass changes the samples where the mask is partly transparent.
  for (int i = 0; i < 2; ++i) PlainWindow(expected, clip, mask, {});
  EXPECT_TRUE(
      SameFrames(Processed(*Menu("menu_pets", kPage, TwoEntries()), TestFrame(Yuv(kPage))), expected));
  EXPECT_TRUE(Recorded(ErrFailed, "Invalid Param Value", "dvd_effects_utils"));

  // With no entries at all the copies are left out and an error is recorded, but the caption still
  // accelerates as usual: 2, then 2 + 4 and 6 + 6.
  const auto bare =
      Menu("menu_pets", kPage,
           OneCaption(Caption(0, 9, "0;0;true;25;6;0;0;2;0")) + Settings{{"sourcePath", "clip"}});
  EXPECT_THAT(CaptionPath(*bare, 3), ElementsAre(At(2, 9), At(6, 9), At(12, 9)));
  EXPECT_TRUE(Recorded(ErrFailed, "Null Pointer", "dvd_effects_utils"));
}

using Vignette = OccasionTest;

TEST_F(Vignette, TheMasksBlueMixesTwoMomentsAndTheShadeComesAtFrame150) {
  const Shape clip = Yuv(kPage, false);
  ServeMovingClip(clip, 10);
  const Shape maskShape = Bgra({20, 10});
  // The mask has three frames of its own, with seeds from 50 on that differ from the clip's 0 to
  // 9, so it repeats at another pace than the clip.
  host.files["mask0"] = {maskShape, 3, [](TestFrame& frame, int32_t index) { frame.Randomize(50 + index); }};
  const TestFrame shade = Serve("picture1", Bgra(kWindow));
  const Settings settings = TwoEntries("false;true") + Settings{{"startPositions", "0;0;-3;21"}};
  ExpectFrames("menu_vignette", kPage, settings, {1, 149, 150}, [&](TestFrame& page, int n) {
    // The second moment is five clip frames ahead of the first, and both wrap round after ten:
    // frame 149 mixes clip frames 8 and 3 under mask frame 148 % 3 = 1.
    TestFrame earlier = Fitted(TestFrame::Random(clip, (n - 1) % 10), kPage);
    TestFrame later = Fitted(TestFrame::Random(clip, (n + 4) % 10), kPage);
    TestFrame mask = Fitted(TestFrame::Random(maskShape, 50 + (n - 1) % 3), kPage, PixelFormatBGRA);
    Walk(page, [&](uint8_t& sample, int plane, int scale, int x, int y) {
      // The mask's blue is the weight of the later moment: 255 shows only that one, 0 only the
      // earlier.
      sample = PlainBlend(Upright(later, plane, x, y), Upright(earlier, plane, x, y),
                          mask.PixelAt(scale * x, scale * y).B() / 255.0);
    });
    // The shade is blended over the finished mix, at the second entry's start position.
    if (n >= 150) PlainShade(page, 16, shade, {-3, 21});
  });
}

TEST_F(Vignette, AMaskThatDoesNotOpenEndsTheFrameButMissingEntriesAreLeftOut) {
  host.files["clip"] = Media::Flat(Yuv(kPage), {40, 128, 128}, 4);
  // No mask is served, so the menu draws neither the clip nor the caption, although the clip
  // itself opens.
  ExpectUntouched("menu_vignette", TwoEntries());

  const auto bare =
      Menu("menu_vignette", kPage,
           OneCaption(Caption(2, 2, "50;150;false;true;100;5")) + Settings{{"sourcePath", "clip"}});
  // The clip has only four frames, so it must have repeated to still fill the page at frame 150,
  // the caption's first frame.
  TestFrame page = After(*bare, 150, TestFrame(Yuv(kPage)));
  EXPECT_EQ(page.At(0, 0, 0), 40);
  // At 50 percent the caption gives 235 * 0.5 = 117 and the clip beneath it 40 * 0.5 = 20.
  EXPECT_EQ(page.At(0, 2, 2), 117 + 20);
}

}  // namespace
}  // namespace Zolvand::Testing
