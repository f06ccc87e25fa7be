#include "dvd_menus/themes/CRectangles.h"

#include <algorithm>

#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

using Trapezoid = CRectangles::Trapezoid;
using Landing = CRectangles::Landing;

struct Flight {
  int32_t startFrame;
  int32_t restLeft;
  int32_t restRight;
};

// Panels never come near each other, so each can be drawn by itself.
constexpr Flight kFlights[] = {{0, 485, 635}, {20, 285, 435}, {40, 85, 235}};
constexpr int32_t kLeftSpeed = 9;
constexpr int32_t kRightSpeed = 11;

constexpr Size kClipSize{150, 160};
// The rows of a panel's left edge. Its right edge is shorter by kSlant at both ends.
constexpr int32_t kTop = 190;
constexpr int32_t kBottom = 350;
constexpr double kSlant = 30;

constexpr int32_t kSoftWidth = 10;
constexpr double kMirrorWeight = 0.4;

Trapezoid PanelAt(const Flight& flight, int32_t frameNumber) {
  const int64_t age = std::max<int64_t>(int64_t{frameNumber} - flight.startFrame, 0);
  return {std::min(Saturate(kLeftSpeed * age), flight.restLeft),
          std::min(Saturate(kRightSpeed * age), flight.restRight), kRightSpeed * age >= flight.restRight};
}

struct Rows {
  int32_t top;
  int32_t bottom;
};

Rows RowsAt(const Trapezoid& panel, int32_t x) {
  const double inset = kSlant * (x - panel.left) / (panel.right - panel.left);
  return {Trunc(kTop + inset), Trunc(kBottom - inset)};
}

// Whether a pixel lies on, or at most a row above, the edge that starts at `leftRow` and falls by `fall`.
bool OnEdge(const Trapezoid& panel, Point at, int32_t leftRow, double fall) {
  const double edge =
      (fall * at.x + leftRow * panel.right - (leftRow + fall) * panel.left) / (panel.right - panel.left);
  return edge - 1 <= at.y && at.y <= edge;
}

// The clip is mapped forward, column by column. At rest that leaves one column, and at the left edge one row,
// unfilled; stored menus look that way.
std::vector<Landing> TraceLandings(const Trapezoid& panel) {
  std::vector<Landing> landings;
  landings.reserve(CheckedPixels(kClipSize));
  for (int32_t column = 0; column < kClipSize.width; ++column) {
    const int32_t x = panel.left + column * (panel.right - panel.left) / (kClipSize.width - 1);
    const auto [top, bottom] = RowsAt(panel, x);
    for (int32_t row = 0; row < kClipSize.height; ++row) {
      const Point to{x, top + row * (bottom - top) / (kClipSize.height - 1)};
      const bool soft =
          panel.atRest && (OnEdge(panel, to, kTop, kSlant) || OnEdge(panel, to, kBottom, -kSlant));
      landings.push_back({{column, row}, to, soft});
    }
  }
  return landings;
}

// A gradient from a pixel toward the one kSoftWidth to its right, if the canvas has that.
void Soften(Pixels canvas, Point at, int32_t right) {
  if (!canvas.Find({at.x + kSoftWidth, at.y})) return;
  Pixel* run = canvas.Find(at);
  const Pixel first = run[0];
  const Pixel last = run[kSoftWidth];
  for (int32_t step = 1; step < std::min(kSoftWidth, right - at.x); ++step) {
    const auto mix = [step](int32_t from, int32_t to) {
      return to * step / kSoftWidth + Trunc(from * (1 - static_cast<double>(step) / kSoftWidth));
    };
    run[step] =
        run[step].WithColor(mix(first.B(), last.B()), mix(first.G(), last.G()), mix(first.R(), last.R()));
  }
}

void DrawPanel(Pixels canvas, Pixels clip, const Trapezoid& panel, const std::vector<Landing>& landings) {
  for (const Landing& landing : landings) {
    const Pixel* source = clip.Find(landing.from);
    Pixel* target = canvas.Find(landing.to);
    if (!source || !target) continue;
    *target = target->WithColor(source->word);
    if (landing.onSoftEdge) Soften(canvas, landing.to, panel.right);
  }
}

void DrawMirrorImage(Pixels canvas, const Trapezoid& panel) {
  for (int32_t x = panel.left; x <= panel.right && x < canvas.width; ++x) {
    const auto [top, bottom] = RowsAt(panel, x);
    for (int32_t y = bottom + 1; y < std::min(2 * bottom - top, canvas.rows); ++y) {
      Pixel& pixel = canvas.Row(y)[x];
      pixel = BlendColor(canvas.Row(2 * bottom - y)[x], pixel, kMirrorWeight);
    }
  }
}

}  // namespace

CRectangles::CRectangles(IEffectHost* host) : CCaptionedMenu("menu_rectangles", host, kNullBackgroundSource) {
  Bind("sourcePath", sourcePath_);
}

bool CRectangles::Initialize() {
  clips_.Open(Host(), sourcePath_, {0.333333, 0.666667});
  captions_.Build();
  return true;
}

void CRectangles::Draw(IRawVideoFrame& frame) {
  if (!clips_.AllOpen() || !clips_.Next()) return;
  CountFrame();
  const auto clips = clips_.Scaled(PixelFormatBGRA, kClipSize);
  IRawVideoFrame* working = clips ? working_.Enter(frame) : nullptr;
  if (!working) return;
  const Pixels canvas = PixelsOf(*working);
  for (size_t i = 0; i < kPanels; ++i) {
    const Trapezoid panel = PanelAt(kFlights[i], FrameNumber());
    if (panel.left == panel.right) continue;
    const auto& landings = landings_[i].Get(panel, [&] { return TraceLandings(panel); });
    DrawPanel(canvas, UprightPixels(*(*clips)[i]), panel, landings);
    DrawMirrorImage(canvas.Part(Size{canvas.width, MenuSize().height}), panel);
  }
  if (working_.Leave(frame, *working)) DrawCaptions(frame, {.fade = Fade::FromZero});
}

}  // namespace Zolvand
