/*
 * Checks the frames of the "menu_travel" menu against expectations worked out one pixel at a time.
 * PlainMask and PlainSpread are slow reference versions of the two drawing stages, and the fixture
 * supplies the clips, the mask and a renderer that turns each caption into one pixel. A test
 * prepares host.files, builds a menu with Album, moves to the frame of interest with After or
 * Skip, and compares what Processed returns. Frame numbers count from the creation of an album, so
 * the order and number of calls on it decide what a test sees.
 */
#include <cmath>
#include <map>

#include "tests/menus/menu_test.h"
#include "tests/support/test_platform.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;

// The spread's weights and edge codes, as a scan of the whole output leaves them.
struct PlainSpread {
  // Only the height 540 selects the second pair of pages, the larger box and the other limits; any
  // other height uses the first pair.
  explicit PlainSpread(Size size) : tall(size.height == 540) {
    // The slopes and then the intercepts of a page's top, right, bottom and left lines.
    constexpr double kPages[4][8] = {{0.1374, -5.3871, 0.1786, -4.0, 9.2366, 2853.3548, 161.5714, 1601.0},
                                     {0.2612, -10.0, 0.2635, -5.3548, -51.7313, 6587.0, 123.25, 2823.6774},
                                     {0.1894, -7.4, 0.2394, -5.325, 10.4621, 3967.5, 213.8732, 2122.475},
                                     {0.3456, -13.4112, 0.3469, -8.0, -67.9411, 8846.8325, 165.0816, 4203.0}};
    ForEachPosition(size, [&](int x, int y) {
      // The left page is tried first and the break below ends the search, so a position inside
      // both pages belongs to the left one.
      for (const int right : {0, 1}) {
        const double* page = kPages[2 * tall + right];
        // Lines are numbered from 1, with slope k at index k - 1 and its intercept four places
        // later. On the first page at x = 400, line(1) is 64.2, line(3) is 233.0 and line(4) is 1,
        // so y = 100 lies inside.
        const auto line = [&](int k) { return page[k - 1] * x + page[k + 3]; };
        if (!(line(1) <= y && y <= line(2) && y <= line(3) && y >= line(4))) continue;
        // A position on an edge writes a run of nine cells with weights falling from 9 to 1. Runs
        // overlap and a later write replaces an earlier one, so the result depends on the order of
        // the scan.
        for (int i = 1; i <= 9; ++i) {
          if (y <= line(1) + 1) {
            // The run starts at x - 1 with weight 9 and ends at x + 7 with weight 1. Cells beyond
            // the page's last column are dropped.
            if (x + i - 2 <= (right ? 646 : 515)) cells[{x + i - 2, y}] = {10 - i, 1};
          } else if (y >= line(3) - 1) {
            if (x - i + 2 >= (right ? 481 : 343)) cells[{x - i + 2, y}] = {10 - i, 2};
          } else if (!right && y <= line(4) + 3) {
            if (y + 3 - i >= (tall ? 83 : 62)) cells[{x, y + 3 - i}] = {10 - i, 3};
          } else if (right && y >= line(2) - 0.5) {
            if (y + i - 3 <= (tall ? 384 : 287)) cells[{x, y + i - 3}] = {10 - i, 4};
          } else {
            // Only the weight is set, so an edge code left by an earlier run stays; a cell that is
            // new starts with code 0.
            cells[{x, y}].first = 10;
          }
        }
        break;
      }
    });
  }

  // The picture must be converted to this size before Draw, which reads it by these bounds and
  // turns it about the middle of the box.
  Size Box() const { return tall ? Size{330, 310} : Size{304, 200}; }

  // Draws one position in place. The pixel underneath may come from a neighbour on the same
  // canvas, so masking and drawing must alternate position by position in the order of the scan,
  // as the test does.
  void Draw(TestFrame& canvas, TestFrame& input, TestFrame& picture, int x, int y) const {
    const auto cell = cells.find({x, y});
    if (cell == cells.end()) return;
    const int v = cell->second.first;
    const int code = cell->second.second;
    const int lastX = SizeOf(canvas).width - 1;
    // Near an edge the pixel underneath is taken v places away, in the direction of the code: v =
    // 3 with code 2 reads x - 3, while code 0 reads the position itself.
    const int mixX = x + v * ((code == 1) - (code == 2));
    const int mixY = y + v * ((code == 4) - (code == 3));
    const int halfW = Box().width / 2;
    const int halfH = Box().height / 2;
    for (const int right : {0, 1}) {
      // Radians: 11 degrees for the right page and 9 for the left.
      const double angle = right ? 0.19198621771937624 : 0.15707963267948966;
      const int dx = x - halfW - (tall ? 340 : 350) + 5 * right;
      const int dy = y - halfH - 70 - 5 * right;
      // Turns the output position back into the picture; the conversion to int cuts towards zero.
      // For (420, 170) on the left page, dx is -82 and dy is 0, which gives 71.01 and 112.83, so
      // the picture is read at (71, 112).
      const int sx = dx * std::cos(angle) + dy * std::sin(angle) + halfW;
      const int sy = dy * std::cos(angle) - dx * std::sin(angle) + halfH;
      // Each page shows its own half of the picture. The left one leaves out column 0 and row 0,
      // while the right one accepts row 0.
      const bool inside = right ? sx >= halfW && sx < 2 * halfW && sy >= 0 : sx > 0 && sx < halfW && sy > 0;
      for (int c = 0; inside && sy < 2 * halfH && c < 3; ++c) {
        // Past the last column there is no canvas to read, so the last column of the untouched
        // input stands in.
        const int under = mixX > lastX ? input.At(0, 4 * lastX + c, mixY) : canvas.At(0, 4 * mixX + c, mixY);
        canvas.At(0, 4 * x + c, y) = PlainBlend(picture.At(0, 4 * sx + c, sy), under, v / 10.0);
      }
    }
  }

  bool tall;
  // Maps a position to its weight in tenths, 1 to 10, and its edge code, 0 to 4. Positions that
  // are missing are not drawn.
  std::map<std::pair<int, int>, std::pair<int, int>> cells;
};

// Applies the mask to one pixel: light mask pixels keep the canvas, dark ones take the title, and
// the rest mix the two by the mask's blue alone. A blue of 138 gives the title 117 / 235, about
// half. The cap matters when blue is below 20 but another channel is not dark, as 255 / 235 would
// exceed 1. Alpha is left as it was.
void PlainMask(TestFrame& canvas, TestFrame& title, TestFrame& mask, int x, int y) {
  const Pixel m = mask.PixelAt(x, y);
  if (m.B() >= 200 && m.G() >= 200 && m.R() >= 200) return;
  const bool dark = m.B() <= 20 && m.G() <= 20 && m.R() <= 20;
  for (int byte = 4 * x; byte < 4 * x + 3; ++byte) {
    uint8_t& out = canvas.At(0, byte, y);
    out = dark ? title.At(0, byte, y)
               : PlainBlend(title.At(0, byte, y), out, std::min((255 - m.B()) / 235.0, 1.0));
  }
}

class Travel : public MenuTest {
 protected:
  // Three flat clips behind a mask of one black pixel.
  Travel() {
    // The blue value tells the clips apart in a single pixel: 40 is a, 140 is b and 240 is c.
    for (const auto& [path, blue] : {std::pair<const char*, uint8_t>{"a", 40}, {"b", 140}, {"c", 240}})
      host.files[path] = Media::Flat({PixelFormatBGRA, {2, 2}}, {blue, 0, 0, 255}, 1000);
    host.files["mask"] = Media::Flat({PixelFormatBGRA, {1, 1}}, {0, 0, 0, 255}, 1000);
    // A caption becomes one pixel whose blue is the first character of its text, so a test can
    // find it by that letter.
    host.renderText = [](const std::string& text) {
      return Media::Flat({PixelFormatBGRA, {1, 1}}, {static_cast<uint8_t>(text.c_str()[0]), 0, 0, 255});
    };
  }

  // The changes are applied after the defaults, and a test that needs other files puts them into
  // the host first.
  Owned<IVideoProc> Album(Size size, const Settings& changes = {}) {
    auto album = Menu("menu_travel", size,
                      {{"titleCount", "3"},
                       {"titlePaths", "a;b;c"},
                       {"isTitleImage", "false;false;false"},
                       {"backgroundMask", "mask"}});
    Set(*album, changes);
    return album;
  }

  // Lets frames pass without the cost of drawing them: a title that is not converted ends the frame.
  void Skip(IVideoProc& album, int frames) {
    rig.failing = {Call::Convert};
    After(album, frames, dot);
    // Conversion has to work again before the next real frame, and the errors recorded on the way
    // are dropped so that later error checks see only their own.
    rig.failing.clear();
    GetKavroException()->Clear();
  }

  const TestFrame dot = TestFrame::Flat({PixelFormatBGRA, {1, 1}}, {7, 0, 0, 0});
};

TEST_F(Travel, MaskAndSpreadMatchThePlainScan) {
  TestFrame second = TestFrame::Random({PixelFormatBGRA, {61, 47}}, 2);
  host.files["b"] = Media::Still(second, 1000);
  // The width 560 cuts through the right page, whose cells may reach column 646, so the pixels
  // taken from beyond the last column are covered too.
  for (const Size size : {Size{720, 404}, {721, 540}, {560, 404}, {701, 480}}) {
    TestFrame title = TestFrame::Random({PixelFormatBGRA, size}, 1);
    TestFrame mask = TestFrame::Random({PixelFormatBGRA, size}, 3);
    host.files["a"] = Media::Still(title, 1000);
    host.files["mask"] = Media::Still(mask, 1000);
    TestFrame input = TestFrame::Random({PixelFormatBGRA, size, 3}, 4);

    TestFrame before = input;
    TestFrame after = input;
    // At height 480 no spread is expected: an empty size yields no cells, Draw returns at once,
    // and after equals before.
    const PlainSpread spread(size.height == 480 ? Size{} : size);
    const auto picture = Converted(second, PixelFormatBGRA, spread.Box());
    ForEachPosition(size, [&](int x, int y) {
      PlainMask(before, title, mask, x, y);
      PlainMask(after, title, mask, x, y);
      spread.Draw(after, input, *picture, x, y);
    });

    const auto album = Album(size);
    // Frame 90 still shows the mask alone; the spread appears from frame 91. The clips are still
    // pictures, so the same result is expected for each CPU setting that follows.
    Skip(*album, 89);
    EXPECT_TRUE(SameFrames(Processed(*album, input), before)) << size.width;
    for (const int32_t features : kCpuSettings) {
      rig.UseCpu(features);
      EXPECT_TRUE(SameFrames(Processed(*album, input), after)) << size.width;
    }
  }
}

TEST_F(Travel, PagesShowKnownPixelsOfThePicture) {
  const Size size{720, 404};
  // The picture already has the size of the box, so its pixels can be looked up directly.
  TestFrame picture = TestFrame::Random({PixelFormatBGRA, {304, 200}});
  host.files["b"] = Media::Still(picture, 1000);
  host.files["mask"].shape.size = size;
  const auto album = Album(size);
  Skip(*album, 90);
  TestFrame result = Processed(*album, TestFrame({PixelFormatBGRA, size}));
  EXPECT_EQ(result.PixelAt(420, 170), picture.PixelAt(71, 112).WithAlpha(0));
  EXPECT_EQ(result.PixelAt(600, 170), picture.PixelAt(252, 75).WithAlpha(0));
  // Column 502 is the middle of the box. The left page computes 152 there, which is outside its
  // half, so the right page supplies the pixel: dx = 5 and dy = -5 lead to (155, 94).
  EXPECT_EQ(result.PixelAt(502, 170), picture.PixelAt(155, 94).WithAlpha(0));
}

TEST_F(Travel, BothSlotsLandOnTheTitleThatTheyFadeInto) {
  const Size size{430, 404};
  host.files["mask"].shape.size = {430, 171};
  const TestFrame input({PixelFormatBGRA, size});
  // The sums are the shares of a fade that moves by a twentieth per frame. At frame 130 the slot
  // behind the mask holds 140 / 20 + 40 * 19 / 20 = 7 + 38, and at 149 it has fully reached 140.
  // The spread runs one title ahead and returns to the first after the last.
  const struct {
    int frame, behindMask, onSpread;
  } kCases[] = {{129, 40, 140},  {130, 7 + 38, 12 + 133}, {149, 140, 240},          {150, 140, 240},
                {151, 140, 240}, {258, 140, 240},         {259, 12 + 133, 2 + 228}, {279, 240, 40}};
  const auto album = Album(size);
  int played = 0;
  for (const auto& [frame, behindMask, onSpread] : kCases) {
    // Stops one frame short, as the Processed call below plays the frame itself. Cases must
    // therefore be in ascending order; from 151 to 258 it skips 106.
    if (frame > played + 1) Skip(*album, frame - played - 1);
    played = frame;
    TestFrame result = Processed(*album, input);
    EXPECT_EQ(result.PixelAt(200, 100).B(), behindMask) << frame;
    EXPECT_EQ(result.PixelAt(420, 170).B(), onSpread) << frame;
  }
}

TEST_F(Travel, OpensOnlyItsCountAndPicturesEndBeforeTheirFade) {
  rig.logging = true;
  const auto album =
      Album({1, 1}, {{"titlePaths", "a;;missing;b;c"}, {"isTitleImage", "true;true;TRUE;true"}});
  // The picture a holds for 125 frames and the next one is already fully b, with no mixture in
  // between, unlike the clips above that start to fade at 130.
  EXPECT_EQ(After(*album, 125, dot).At(0, 0, 0), 40);
  EXPECT_EQ(Processed(*album, dot).At(0, 0, 0), 140);
  // The empty path uses up neither a flag nor a place in the count of three, so a, missing and b
  // are tried and c is not. The flag TRUE falls to b, which is opened without the importer, so
  // only a gets the property.
  EXPECT_THAT(rig.Logged("SetProperty"), ElementsAre("SetProperty(a, 2, 5000)"));
  EXPECT_THAT(
      rig.Logged("OpenSource"),
      ElementsAre("OpenSource(a, ImageImporter)", "OpenSource(missing, ImageImporter)", "OpenSource(b, )",
                  "OpenSource(mask, )", "OpenSource(, ImageImporter)", "OpenSource(, ImageImporter)"));
  EXPECT_TRUE(NoError());
}

TEST_F(Travel, OneTitleServesEveryReadAndTheThemeEndsWithItsMask) {
  // The mask runs out after 160 frames. Frame 161 must then return the input unchanged, without an
  // error.
  host.files["mask"].frames = 160;
  const auto album = Album({1, 1}, {{"titleCount", "1"}});
  EXPECT_EQ(After(*album, 160, dot).At(0, 0, 0), 40);
  EXPECT_TRUE(SameFrames(Processed(*album, dot), dot));
  EXPECT_TRUE(NoError());
}

TEST_F(Travel, PanelsSlideInAndCarryTheCaptions) {
  const Size size{160, 120};
  TestFrame panel = TestFrame::Flat({PixelFormatBGRA, {2, 1}}, {9, 9, 9, 255});
  // The expected frames contain only the panel's first pixel, so this one, with a green of 0, must
  // leave no trace.
  panel.PixelAt(1, 0) = Pixel::Of(9, 0, 9, 255);
  host.files["panel"] = Media::Still(panel);
  const TestFrame input({PixelFormatBGRA, size});
  Settings settings = {
      {"dateText", Caption(0, 0, "0;0;false", "d")},    {"buttonText1", Caption(0, 0, "0;0;false", "p")},
      {"buttonText2", Caption(0, 0, "0;0;false", "s")}, {"headerBackgroundStartPosition", "-200;30;7"},
      {"headerBackgroundEndPosition", "40;0"},          {"headerBackgroundEndPosition", "100"},
      {"playBackgroundStartPosition", "70;110"},        {"playBackgroundEndPosition", "0;35"}};
  // Captions keep fixed distances from their panel: 20 and 20 from the header, 60 and 20 or 50
  // from the play panel. Without panel pictures the same distances count from the corner of the
  // frame.
  const auto expected = [&](Point header, Point play, bool withPanels) {
    TestFrame frame = input;
    if (withPanels) frame.PixelAt(header.x, header.y) = frame.PixelAt(play.x, play.y) = Pixel::Of(9, 9, 9, 0);
    frame.PixelAt(header.x + 20, header.y + 20).word = 'd';
    frame.PixelAt(play.x + 60, play.y + 20).word = 'p';
    frame.PixelAt(play.x + 60, play.y + 50).word = 's';
    return frame;
  };
  EXPECT_TRUE(SameFrames(Processed(*Album(size, settings), input), expected({}, {}, false)));
  settings.insert(settings.end(), {{"headerBackground", "panel"}, {"playBackground", "panel"}});
  const auto album = Album(size, settings);
  // After 7 frames the header has moved 30 a frame, from -200 to 10, and the play panel 10 a
  // frame, from 110 to 40. Two frames later both rest at their ends, 40 and 35, without
  // overshooting. The header keeps its row, the play panel keeps its column, and the incomplete
  // end position "100" changes nothing.
  EXPECT_TRUE(SameFrames(After(*album, 7, input), expected({10, 30}, {70, 40}, true)));
  EXPECT_TRUE(SameFrames(After(*album, 2, input), expected({40, 30}, {70, 35}, true)));
}

TEST_F(Travel, DrawsNothingWithoutTitles) {
  // Each of these settings leaves the menu without a usable title: the frame must pass through
  // unchanged and the error must name its source.
  const struct {
    Host::Setting change;
    const char *message, *file;
  } kCases[] = {{{"titleCount", "-1"}, "Create Pointer Failed", "dvd_effects_utils"},
                {{"isTitleImage", "true"}, "Param Error", "dvd_effects_utils"},
                {{"titleCount", "0"}, "Null Title Source", "CTravel"},
                {{"titlePaths", "x;y;z"}, "Null Title Source", "CTravel"}};
  for (const auto& [change, message, file] : kCases) {
    EXPECT_TRUE(SameFrames(After(*Album({1, 1}, {change}), 2, dot), dot));
    EXPECT_TRUE(Recorded(ErrFailed, message, file));
  }
  rig.logging = true;
  host.files["a"].stalls = true;
  EXPECT_TRUE(SameFrames(Processed(*Album({1, 1}, {{"titleCount", "1"}}), dot), dot));
  // A source that keeps stalling is given up after 99 reads within one frame, so the call returns
  // instead of waiting forever.
  EXPECT_EQ(rig.Logged("ReadFrame(a)").size(), 99U);
}

}  // namespace
}  // namespace Zolvand::Testing
