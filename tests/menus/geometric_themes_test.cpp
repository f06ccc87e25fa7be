// The themes that map a clip onto a shape: rectangles, stacking and performance.
#include <cmath>
#include <vector>

#include "dvd_menus/toolkit/quad_mask.h"
#include "tests/menus/menu_test.h"
#include "tests/support/test_platform.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;

// Truncates towards zero, so values between -1 and 0 become 0 and count as inside a picture. The
// formulas below depend on that.
int Whole(double value) { return static_cast<int>(value); }

bool Holds(TestFrame& frame, int x, int y) {
  return x >= 0 && y >= 0 && x < SizeOf(frame).width && y < SizeOf(frame).height;
}

// One upright panel seen in perspective: 160 rows high at its left side, from 190 to 350, and 100
// at its right, from 220 to 320. It takes a picture of 150 by 160 pixels.
struct PlainPanel {
  double left;
  double right;
  bool full;

  int Top(int x) const { return Whole(190 + 30 * (x - left) / (right - left)); }
  int Bottom(int x) const { return Whole(350 - 30 * (x - left) / (right - left)); }

  void Put(TestFrame& work, int column, int row, Pixel pixel) const {
    // The last column lands exactly on `right` and the last row on Bottom(x). A narrow panel gets
    // several pixels on one spot, and the last one put there stays.
    const int x = Whole(left + column * (right - left) / 149);
    const int y = Whole(Top(x) + row * (Bottom(x) - Top(x)) / 159.0);
    if (!Holds(work, x, y)) return;
    work.PixelAt(x, y) = work.PixelAt(x, y).WithColor(pixel.word);
    for (const double edge : {(30 * x + 190 * right - 220 * left) / (right - left),
                              (-30 * x + 350 * right - 320 * left) / (right - left)}) {
      // Once the panel has arrived, a pixel within one row above a slanted edge is smoothed into
      // its right neighbours: the nine between it and the pixel ten to the right become a ramp,
      // with t = 5 halfway. Later columns may overwrite part of it.
      if (!full || y < edge - 1 || y > edge || !Holds(work, x + 10, y)) continue;
      for (int t = 1; t <= 9 && x + t < right; ++t) {
        for (int byte = 4 * x; byte < 4 * x + 3; ++byte) {
          work.At(0, byte + 4 * t, y) =
              Clamp(Whole(work.At(0, byte + 40, y) * t / 10.0) + Whole(work.At(0, byte, y) * (1 - t / 10.0)));
        }
      }
    }
  }

  void Mirror(TestFrame& work, int height) const {
    for (int x = Whole(left); x <= right; ++x) {
      // The reflection is 40% picture and 60% background. At the left side row 351 takes row 349
      // and row 509 takes row 191, so it reads from above the bottom edge and never its own
      // output. A height of 0 allows no reflection.
      for (int y = Bottom(x) + 1; y < 2 * Bottom(x) - Top(x) && y < height && Holds(work, x, y); ++y) {
        for (int byte = 4 * x; byte < 4 * x + 3; ++byte)
          work.At(0, byte, y) =
              Whole(work.At(0, byte, y) * 0.6) + Whole(work.At(0, byte, 2 * Bottom(x) - y) * 0.4);
      }
    }
  }
};

// `clip` is bottom-up.
TestFrame PlainRectangles(TestFrame work, TestFrame clip, int n, int height) {
  std::vector<PlainPanel> panels;
  for (int k = 0; k < 3 && n > 20 * k; ++k) {
    const double age = n - 20 * k;
    const double right = 635 - 200 * k;
    // Panels set off 20 frames apart. The right side moves 11 a frame and the left 9, so a panel
    // widens from nothing until both sides stop, 150 apart. Panel 0 has its right side at 627 on
    // frame 57 and arrives at 635 on frame 58.
    panels.push_back({std::min(9 * age, right - 150), std::min(11 * age, right), 11 * age >= right});
  }
  for (int column = 0; column < 150; ++column) {
    for (int row = 0; row < 160; ++row) {
      for (const PlainPanel& panel : panels) panel.Put(work, column, row, clip.PixelAt(column, 159 - row));
    }
  }
  // Reflections come last because they read the finished panels.
  for (const PlainPanel& panel : panels) panel.Mirror(work, height);
  return work;
}

using Rectangles = MenuTest;

TEST_F(Rectangles, MatchThePlainFormulaInFlightAndAtRest) {
  const TestFrame clip = TestFrame::Random({PixelFormatBGRA, {150, 160}, 0, false});
  host.files["clip"] = Media::Still(clip, 250);
  // The heights cut the reflection inside the frame, switch it off, and lie beyond the frame's own
  // last row.
  for (const auto& [size, height] : {std::pair{Size{651, 520}, 480}, {{401, 333}, 0}, {{300, 400}, 540}}) {
    const auto menu = Menu("menu_rectangles", {0, height}, {{"sourcePath", "clip"}});
    const TestFrame input = TestFrame::Random({PixelFormatBGRA, size, 5}, 2);
    int drawn = 0;
    // Frames 20, 21 and 41 surround the starts of the later panels; by 63 the last has arrived
    // too, which happens on frame 62.
    for (const int n : {1, 20, 21, 41, 57, 58, 61, 63}) {
      EXPECT_TRUE(SameFrames(After(*menu, n - drawn, input), PlainRectangles(input, clip, n, height))) << n;
      drawn = n;
    }
  }
}

TEST_F(Rectangles, StartAtThirdsAndLeaveAColumnAndARowUnfilled) {
  host.files["clip"] = Media::Flat({PixelFormatBGRA, {2, 2}}, {255, 255, 255, 255}, 250);
  const TestFrame black = TestFrame::Flat({PixelFormatYUV420P, {640, 360}}, {16, 128, 128});
  const auto menu = Menu("menu_rectangles", {},
                         {{"sourcePath", "clip"}, {"textNumber", "1"}, {"textInfos", Caption(4, 6)}});
  rig.logging = true;
  TestFrame result = After(*menu, 62, black);
  EXPECT_THAT(rig.Logged("Seek"), ElementsAre("Seek(clip, 3333)", "Seek(clip, 6666)"));
  EXPECT_EQ(FirstLuma(result), std::pair(4, 6));
  for (const int left : {85, 285, 485}) {
    // At rest 150 columns are spread over 151 places: column 148 lands at left + 148 and column
    // 149 at left + 150, so left + 149 keeps the black input. Rows do the same at the left side,
    // where 349 stays free.
    EXPECT_THAT(result.Samples(0).Row(270).subspan(left + 148, 4), ElementsAre(235, 16, 235, 16));
    EXPECT_EQ(result.At(0, left, 349), 16);
    EXPECT_EQ(result.At(0, left, 350), 235);
  }
  rig.failing = {Call::Convert};
  EXPECT_TRUE(SameFrames(Processed(*menu, black), black));
  EXPECT_TRUE(NoError());
}

TestFrame PlainStacking(TestFrame out, TestFrame background, TestFrame second, int n) {
  const Size size = SizeOf(out);
  // The inset shrinks from 714 by 476 on frame 1 to 360 by 240 on frame 60 and then keeps that
  // size.
  const int width = std::max((120 - n) * 6, 360);
  const int height = std::max((120 - n) * 4, 240);
  const auto inset = Converted(second, PixelFormatYUV420P, {width, height});
  const double sin = std::sin(-0.2617993877991494);
  const double cos = std::cos(-0.2617993877991494);
  for (int plane = 0; plane < 3; ++plane) {
    const int scale = plane == 0 ? 1 : 2;
    ForEachPosition(out.Samples(plane).Extent(), [&](int c, int r) {
      const int dx = scale * c - (size.width - width) / 2 - width / 2;
      const int dy = scale * r - (size.height - height) / 2 - height / 2;
      // Each output sample is turned back by 15 degrees around the inset's centre to find its
      // source, so the turned picture has no holes.
      const int x = Whole(dx * cos + dy * sin + width / 2);
      const int y = Whole(dy * cos - dx * sin + height / 2);
      const bool inside = x >= 0 && x < width && y >= 0 && y < height;
      out.At(plane, c, r) = inside ? inset->At(plane, x / scale, y / scale) : background.At(plane, c, r);
    });
  }
  return out;
}

using Stacking = MenuTest;

TEST_F(Stacking, MatchesThePlainFormulaWhileItShrinksAndDrawsNoCaptions) {
  const Size size{601, 403};
  const Shape shape{PixelFormatYUV420P, {64, 48}};
  const auto moment = [&](int index) { return TestFrame::Random(shape, index); };
  host.files["clip"] = {shape, 200, [](TestFrame& frame, int32_t index) { frame.Randomize(index); }};
  const TestFrame input = TestFrame::Random({PixelFormatYUV420P, size, 5});
  const auto menu = Menu("menu_stacking", size,
                         {{"sourcePath", "clip"},
                          {"backgroundMask", "mask"},
                          {"textNumber", "1"},
                          {"textInfos", Caption(4, 6)}});
  int drawn = 0;
  for (const int n : {1, 2, 30, 59, 60, 62}) {
    // The background plays from the clip's start and the inset from its middle: frame 1 shows
    // moments 0 and 100 of 200.
    TestFrame first = moment(n - 1);
    const TestFrame expected =
        PlainStacking(input, *Converted(first, PixelFormatYUV420P, size), moment(n + 99), n);
    EXPECT_TRUE(SameFrames(After(*menu, n - drawn, input), expected)) << n;
    drawn = n;
  }
}

// Corners come in the order top left, top right, bottom left, bottom right. Picture and window
// share the bottom corners, but the window's top corners lie further in, so part of the mapped
// picture is cut off.
constexpr Quad kPicture404{{195, 40}, {526, 130}, {195, 285}, {526, 305}};
constexpr Quad kWindow404{{224, 50}, {508, 125}, {195, 285}, {526, 305}};
constexpr Quad kPicture540{{196, 53}, {529, 167}, {196, 385}, {529, 412}};
constexpr Quad kWindow540{{219, 61}, {510, 163}, {196, 385}, {529, 412}};

TEST(QuadMask, TheWindowHoldsItsCornersAndTheLastPixelThatLandsStays) {
  const QuadLines lines(kWindow404);
  EXPECT_EQ(InsideQuad(lines, 224, 50), 10);
  EXPECT_EQ(InsideQuad(lines, 526, 305), 10);
  EXPECT_EQ(InsideQuad(lines, 224, 49), -1);
  const QuadMask mask = TraceQuadMask(kPicture404, kWindow404, {720, 404});
  const auto pixel = std::ranges::find(mask.window, Point{300, 200}, &QuadMask::WindowPixel::at);
  ASSERT_NE(pixel, mask.window.end());
  // Source columns 229 and 230 both land on x = 300, and rows 239 and 240 both on y = 200; the
  // later of each wins.
  EXPECT_EQ(pixel->source, (Point{230, 240}));
}

// The window with a full-size map and no short cuts.
class PlainWindow {
 public:
  PlainWindow(const Quad& p, const Quad& q, Size size) : size_(size), cells_(size.width * size.height) {
    const QuadLines lines(q);
    for (int u = 0; u < size.width; ++u) {
      const double width = p.topRight.x - p.topLeft.x;
      const int x = Whole(u * width / (size.width - 1) + p.topLeft.x);
      const int top = Whole((p.topRight.y - p.topLeft.y) / width * (x - p.topLeft.x) + p.topLeft.y);
      const int bottom =
          Whole((p.bottomRight.y - p.bottomLeft.y) / width * (x - p.bottomLeft.x) + p.bottomLeft.y);
      for (int v = 0; v < size.height; ++v) {
        const int y = Whole((bottom - top) / (size.height - 1.0) * v + top);
        if (InsideQuad(lines, x, y) == 10) Set(x, y, {10, u, v});
      }
    }
    ForEachPosition(size, [&](int c, int r) {
      // A band runs ten pixels inwards from an edge, with levels 9 down to 0 and the direction of
      // its blend. The four edges are written in turn over the window and over each other, so
      // their order matters; level 0 removes a window pixel.
      if (r >= lines.top.At(c) - 0.5 && r <= lines.top.At(c) + 0.5 && c >= q.topLeft.x && c <= q.topRight.x)
        for (int i = 1; i <= 10 && c + i <= q.topRight.x; ++i) Set(c + i, r, {10 - i, 1, 0});
      if (r >= lines.right.At(c) && r <= lines.right.At(c) + 1 && r >= q.topRight.y && r <= q.bottomRight.y)
        for (int i = 1; i <= 10 && r - i >= q.topRight.y; ++i) Set(c, r - i, {10 - i, 0, -1});
      if (r >= lines.bottom.At(c) - 0.5 && r <= lines.bottom.At(c) && c >= q.bottomLeft.x &&
          c <= q.bottomRight.x)
        for (int i = 1; i <= 10 && c - i >= q.bottomLeft.x; ++i) Set(c - i, r, {10 - i, -1, 0});
      if (r >= lines.left.At(c) && r <= lines.left.At(c) + 1 && r >= q.topLeft.y && r <= q.bottomLeft.y)
        for (int i = 1; i <= 10 && r - i >= q.topLeft.y; ++i) Set(c, r - i, {10 - i, 0, -1});
    });
  }

  // `clip` is bottom-up.
  TestFrame Drawn(TestFrame out, TestFrame clip, double weight) const {
    ForEachPosition(size_, [&](int c, int r) {
      const auto [level, u, v] = cells_[r * size_.width + c];
      for (int b = 0; b < 4 && level == 10; ++b)
        out.At(0, 4 * c + b, r) =
            PlainBlend(clip.At(0, 4 * u + b, size_.height - 1 - v), out.At(0, 4 * c + b, r), weight);
    });
    // The bands need a second pass because they mix pixels the window has already changed, and
    // they read their own results in scan order.
    ForEachPosition(size_, [&](int c, int r) {
      const auto [level, dx, dy] = cells_[r * size_.width + c];
      if (level == 0 || level == 10 || !Holds(out, c + dx * level, r) ||
          !Holds(out, c + dx * (level - 10), r))
        return;
      for (int b = 0; b < 4; ++b) {
        const auto along = [&, dx = dx, dy = dy](int steps) {
          return out.At(0, 4 * (c + dx * steps) + b, r + dy * steps);
        };
        // For a top band pixel 3 right of the edge the level is 7: it mixes the edge pixel, 3
        // back, at 0.7 with the one 7 further on.
        out.At(0, 4 * c + b, r) = PlainBlend(along(level - 10), along(level), level / 10.0);
      }
    });
    return out;
  }

 private:
  // The level, then the source of a window pixel or the direction of a band pixel.
  using Cell = std::array<int, 3>;

  void Set(int x, int y, Cell cell) {
    // The quads reach x = 529, so a narrow frame must drop what lies to its right; otherwise it
    // would land in the next row.
    if (x < size_.width) cells_[y * size_.width + x] = cell;
  }

  Size size_;
  std::vector<Cell> cells_;
};

using Performance = MenuTest;

TEST_F(Performance, MatchesThePlainFormulaAlsoWhenNarrowAndWithoutCaptions) {
  for (const Size size : {Size{720, 404}, {531, 540}, {301, 540}}) {
    const TestFrame clip = TestFrame::Random({PixelFormatBGRA, size, 0, false});
    host.files["clip"] = Media::Still(clip);
    const TestFrame input = TestFrame::Random({PixelFormatBGRA, size, 5}, 2);
    const PlainWindow window = size.height == 404 ? PlainWindow(kPicture404, kWindow404, size)
                                                  : PlainWindow(kPicture540, kWindow540, size);
    const auto menu = Menu("menu_performance", size, {{"sourcePath", "clip"}});
    EXPECT_TRUE(SameFrames(Processed(*menu, input), window.Drawn(input, clip, 0.05)));
    // The clip gains 0.05 a frame, so by frame 21 it is at its full weight of 1.
    EXPECT_TRUE(SameFrames(After(*menu, 20, input), window.Drawn(input, clip, 1)));
  }
}

TEST_F(Performance, TheClipFollowsTheFirstCaptionAndCoversIt) {
  host.files["clip"] = Media::Flat({PixelFormatBGRA, {2, 2}}, {100, 100, 100, 255});
  const Settings settings = {
      {"sourcePath", "clip"}, {"textNumber", "1"}, {"textInfos", Caption(300, 200, "0;3;false")}};
  const TestFrame input({PixelFormatBGRA, {540, 404}});
  const auto menu = Menu("menu_performance", {540, 404}, settings);
  TestFrame third = After(*menu, 3, input);
  EXPECT_EQ(third.PixelAt(300, 200).G(), 255);
  EXPECT_EQ(third.PixelAt(350, 200).G(), 0);
  // The caption starts on frame 3 and the clip one frame later, at 100 * 0.05 = 5. Nineteen frames
  // on it is at full weight and hides the caption.
  EXPECT_EQ(Processed(*menu, input).PixelAt(350, 200).G(), 5);
  EXPECT_EQ(After(*menu, 19, input).PixelAt(300, 200).G(), 100);

  // The window exists for certain heights: at 400 the clip is still absent on frame 5, when it
  // would show at 404.
  TestFrame otherHeight = After(*Menu("menu_performance", {540, 400}, settings), 5, input);
  EXPECT_EQ(otherHeight.PixelAt(300, 200).G(), 255);
  EXPECT_EQ(otherHeight.PixelAt(350, 200).G(), 0);
  EXPECT_TRUE(NoError());
}

TEST_F(Performance, AMaskThatCannotBeAllocatedIsReportedOnceAndCostsOnlyTheWindow) {
  // The width of -1 makes the mask fail. The first frame passes unchanged and reports it; the next
  // draws the caption without a new error.
  const auto menu = Menu("menu_performance", {-1, 404}, {{"textNumber", "1"}, {"textInfos", Caption(2, 2)}});
  const TestFrame input({PixelFormatYUV420P, {16, 16}});
  EXPECT_TRUE(SameFrames(Processed(*menu, input), input));
  EXPECT_TRUE(Recorded(ErrFailed, "Null Pointer", "dvd_effects_utils"));
  EXPECT_EQ(FirstLuma(Processed(*menu, input)), std::pair(2, 2));
  EXPECT_TRUE(NoError());
}

}  // namespace
}  // namespace Zolvand::Testing
