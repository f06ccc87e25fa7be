// Each transition, frame by frame through the slide show, against its formula written out pixel by pixel.
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "framework/random.h"
#include "tests/menus/menu_test.h"

namespace Zolvand::Testing {
namespace {

// Frame `n` of a transition of `frames`; `out` starts as the host's frame.
struct Scene {
  // References to the caller's frames: Choose and CopyColumn write straight into the expected
  // picture, so a later call covers an earlier one.
  TestFrame &from, &to, &out;
  int width, height, n, frames;

  // Each pixel from `to` where `isNew(x, y)`, and otherwise from `from`.
  template <class IsNew>
  void Choose(IsNew isNew) const {
    ForEachPosition({width, height},
                    [&](int x, int y) { out.PixelAt(x, y) = (isNew(x, y) ? to : from).PixelAt(x, y); });
  }

  void CopyColumn(int target, TestFrame& picture, int source) const {
    // Columns past the edges are skipped, which lets the formulas below run over them; target
    // itself must not be negative.
    if (target >= width || source < 0 || source >= width) return;
    for (int y = 0; y < height; ++y) out.PixelAt(target, y) = picture.PixelAt(source, y);
  }
};

class SlideTransitions : public MenuTest {
 protected:
  // Play time and transition time are equal, so the transition fills the show from frame 1, and
  // blackSource supplies the picture it leads to. plain is called with rising n, which lets a
  // formula carry state from frame to frame.
  void ExpectDraws(const std::string& name, const std::function<void(const Scene&)>& plain) {
    // The small sizes reach the edge cases: 18 columns are fewer than the 19 strips of shutter and
    // the 40 columns of roll, and a single pixel has no half height for turn.
    const struct {
      Size size;
      int seconds;
    } kCases[] = {{{1, 1}, 1}, {{18, 5}, 1}, {{97, 31}, 2}, {{60, 24}, 1}};
    for (const int32_t features : kCpuSettings) {
      rig.UseCpu(features);
      for (const auto& [size, seconds] : kCases) {
        TestFrame from = TestFrame::Random({PixelFormatBGRA, size}, 1);
        TestFrame to = TestFrame::Random({PixelFormatBGRA, size}, 2);
        const TestFrame input = TestFrame::Random({PixelFormatBGRA, size, 5}, 3);
        host.files = {{"from", Media::Still(from)}, {"to", Media::Still(to)}};
        const auto show = Menu("slide", size,
                               {{"pictureNumber", "1"},
                                {"picturePaths", "from"},
                                {"blackSource", "to"},
                                {"playTime", std::to_string(seconds)},
                                {"transitionTime", std::to_string(seconds)},
                                {"transitionEffect", name},
                                {"pictureRotation", "0"}});
        for (int n = 1; n <= 25 * seconds; ++n) {
          TestFrame expected = input;
          plain({from, to, expected, size.width, size.height, n, 25 * seconds});
          ASSERT_TRUE(SameFrames(Processed(*show, input), expected)) << size.width << " wide, frame " << n;
        }
      }
    }
    EXPECT_TRUE(NoError());
  }
};

TEST_F(SlideTransitions, Fade) {
  ExpectDraws("fade", [](const Scene& s) {
    ForEachPosition({4 * s.width, s.height}, [&](int x, int y) {
      // x counts bytes, four to a pixel, so alpha is blended like the colours.
      s.out.At(0, x, y) = PlainBlend(s.to.At(0, x, y), s.from.At(0, x, y), 1.0 * s.n / s.frames);
    });
  });
}

TEST_F(SlideTransitions, Clock) {
  ExpectDraws("clock", [](const Scene& s) {
    const double angle = 1.0 * s.n / s.frames * 360;
    const auto tan = [](double degrees) { return std::tan(degrees * std::numbers::pi / 180); };
    const double cx = s.width / 2;
    const double cy = s.height / 2;
    s.Choose([&](int x, int y) {
      // The centre column is tested first, because the slope would divide by zero there.
      if (angle <= 90) return y <= cy && (x == cx || (x > cx && (cy - y) / (x - cx) >= tan(90 - angle)));
      if (angle <= 180)
        return (x >= cx && y <= cy) || (x > cx && y > cy && (y - cy) / (x - cx) <= tan(angle - 90));
      if (angle <= 270) return x >= cx || (y >= cy && (y - cy) / (cx - x) >= tan(270 - angle));
      return x >= cx || y >= cy || (cy - y) / (cx - x) <= tan(angle - 270);
    });
  });
}

TEST_F(SlideTransitions, Graduate) {
  // One generator runs through all sizes and CPU settings, so the show has to draw the same
  // numbers in the same order; one extra draw would shift those that follow.
  RandomGenerator random;
  std::map<int, std::set<int>> revealed;
  ExpectDraws("graduate", [&](const Scene& s) {
    const int side = s.frames / 2;
    if (s.n == 1) revealed.clear();
    // Odd and even rows take turns, with one new block per row. 25 frames make 12 rows of 12
    // blocks: even rows get 12 turns and odd rows 13, so all are full at the end. A full row draws
    // no number.
    for (int row = s.n % 2; row < side; row += 2) {
      while (std::ssize(revealed[row]) < side && !revealed[row].insert(random.Next() % side).second) continue;
    }
    // The + 1 keeps block indexes below side: 97 columns over 25 blocks give a width of 4, and
    // column 96 falls in block 24.
    s.Choose(
        [&](int x, int y) { return revealed[y / (s.height / side + 1)].contains(x / (s.width / side + 1)); });
  });
}

TEST_F(SlideTransitions, Mosaic) {
  // Walks the spiral: right along the bottom row, and a left turn at each obstacle.
  std::map<std::pair<int, int>, int> order;
  for (int x = 0, y = 5, dx = 1, dy = 0, place = 0; place < 36; ++place, x += dx, y += dy) {
    order[{x, y}] = place;
    if (x + dx < 0 || x + dx > 5 || y + dy < 0 || y + dy > 5 || order.contains({x + dx, y + dy}))
      dy = -std::exchange(dx, dy);
  }
  ExpectDraws("mosaic", [&](const Scene& s) {
    s.Choose([&](int x, int y) {
      // Frame 1 of 25 shows 36 / 25 = 1 block, the bottom left one; frame 1 of 50 shows none.
      return order.at({x / (s.width / 6 + 1), y / (s.height / 6 + 1)}) < s.n * 36 / s.frames;
    });
  });
}

TEST_F(SlideTransitions, Roll) {
  ExpectDraws("roll", [](const Scene& s) {
    const int gains[] = {80, 61, 45, 31, 20, 11, 5, 1};
    // Starting at column 40 gives the 40 mirrored columns a source. A picture narrower than that
    // is all new from frame 1.
    const int column = std::min(std::max(s.n * s.width / s.frames, 40), s.width);
    s.Choose([&](int x, int) { return x < column; });
    for (int i = 0; i < 40; ++i) s.CopyColumn(column + i, s.from, column - i);
    ForEachPosition({4 * s.width, s.height}, [&](int x, int y) {
      // A highlight 15 columns wide, centred 20 right of the edge. It comes last because it
      // brightens what is already drawn.
      const int distance = std::abs(x / 4 - column - 20);
      if (distance < 8) s.out.At(0, x, y) = Clamp(s.out.At(0, x, y) + gains[distance]);
    });
  });
}

TEST_F(SlideTransitions, Shutter) {
  ExpectDraws("shutter", [](const Scene& s) {
    const int step = s.n * 38 / s.frames;
    const int width = s.width / 19;
    const int m = 38 - step;
    const auto copyStrip = [&](int target, int source) {
      for (int x = 0; target >= 0 && x < width; ++x)
        s.CopyColumn(target * width + x, s.to, source * width + x);
    };
    s.Choose([&](int x, int) { return step >= 20 && x >= m * width; });
    // Up to step 19 the new strips slide in over the old picture. At step 3, strips 19 and 18 go
    // to 3 and 1, and the rest have negative targets and are dropped.
    for (int i = 0; step <= 19 && i <= step; ++i) copyStrip(step - 2 * i, 19 - i);
    for (int j = 1; step >= 20 && j < m; ++j) copyStrip(m - 2 * j, m - j);
  });
}

TEST_F(SlideTransitions, Turn) {
  ExpectDraws("turn", [](const Scene& s) {
    const double q = 1.0 * s.n / (s.frames / 2);
    const double p = q < 1 ? 1 - q : q <= 2 ? q - 1 : 1;
    TestFrame& source = q < 1 ? s.from : s.to;
    const int hw = s.width / 2;
    const int hh = s.height / 2;
    // Near the middle of the turn the host's frame is left as it is; returning here also keeps the
    // next line from dividing by zero.
    if (static_cast<int>(hh * p) == 0) return;
    const double k = 2 * (1 - p) * hw / static_cast<int>(hh * p);
    ForEachPosition({s.width, s.height}, [&](int x, int y) {
      const int row = hh + (y - hh) * p;
      // For 60 by 24 at n = 6 of 25, p is 0.5 and k is 5: the top row becomes 90 wide and the
      // bottom row 32, which gives the tilt.
      const int width = k * (q < 1 ? 2 * hh - y : y) * p + 2 * p * hw;
      const double r = 1.0 * width / s.width;
      if (width < s.width) {
        s.out.PixelAt(hw + r * (x - hw), row) = source.PixelAt(x, y);
      } else {
        s.out.PixelAt(x, row) = source.PixelAt(hw + (x - hw) / r, y);
      }
    });
  });
}

TEST_F(SlideTransitions, AnyOtherNameShowsNone) {
  // Names are matched by case: with a capital F the old picture stays to the last frame.
  ExpectDraws("Fade", [](const Scene& s) { s.Choose([](int, int) { return false; }); });
}

}  // namespace
}  // namespace Zolvand::Testing
