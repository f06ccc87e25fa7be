#include "dvd_menus/themes/CPush.h"

#include <algorithm>
#include <utility>

#include "dvd_menus/toolkit/motion.h"

namespace Zolvand {
namespace {

constexpr LayerList kLists[] = {kIsImageList, kStartPositions};

constexpr int32_t kPushPeriod = 150;
constexpr int32_t kDirections = 4;
constexpr int32_t kColumnsPerStep = 36;
constexpr int32_t kVerticalSteps = 20;

constexpr int32_t kPanelsStart = 120;
constexpr int32_t kPanelsFadeEnd = 140;
constexpr double kMaxPanelWeight = 0.4;
// The panel that is drawn at each entry's position.
constexpr size_t kPanelOfEntry[] = {0, 1, 1};

constexpr uint32_t kLightenKey = 0x00FF00;
constexpr uint32_t kDarkenKey = 0x0000FF;
constexpr uint8_t kNoPanel = 0;

// 0 at a height without a layout, where the first vertical push never ends and the picture stands still.
int32_t RowsPerStep(int32_t height) { return height == 404 ? 20 : height == 540 ? 27 : 0; }

Plane ReadPanel(Scratch<uint8_t>& memory, Pixels mask) {
  const Plane panel = memory.Take(mask.Extent());
  const auto shadeOf = [](uint8_t, Pixel pixel) {
    const uint32_t color = pixel.word & Pixel::kColorBits;
    return color == kLightenKey ? kWhiteLuma : color == kDarkenKey ? kBlackLuma : kNoPanel;
  };
  Transform(panel, shadeOf, mask);
  return panel;
}

// Copies `clip` moved right and down; what leaves at one side comes back at the other.
void Roll(const Picture& canvas, const Picture& clip, Point shift) {
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    const Size size = CommonSize(canvas[plane].Extent(), clip[plane].Extent());
    if (size.Empty()) continue;
    const int32_t right = shift.x / Picture::Scale(plane) % size.width;
    const int32_t down = shift.y / Picture::Scale(plane) % size.height;
    for (const int32_t y : {down, down - size.height}) {
      for (const int32_t x : {right, right - size.width}) {
        const auto [from, to] = Overlap(size, size, x, y);
        Copy(canvas[plane].Part(to), clip[plane].Part(from));
      }
    }
  }
}

void ShadeLuma(Plane luma, Plane panel, double weight) {
  const auto blend = [weight](uint8_t under, uint8_t shade) {
    const uint8_t blended = WeightedBlend(shade, under, weight);
    return shade == kNoPanel ? under : blended;
  };
  Transform(luma, blend, panel);
}

// A sample is blended once for each panel pixel on it, so panels are greyer than their weight suggests.
void ShadeChroma(Plane chroma, Plane panel, Point at, double weight) {
  std::array<uint8_t, 256> greyer{};
  for (size_t value = 0; value < greyer.size(); ++value) {
    greyer[value] = WeightedBlend(kNeutralChroma, static_cast<uint8_t>(value), weight);
  }
  const auto [from, to] = Overlap(panel.Extent(), {2 * chroma.width, 2 * chroma.rows}, at.x, at.y);
  for (int32_t y = 0; y < to.height; ++y) {
    const uint8_t* shades = panel.Row(from.y + y).data() + from.x;
    uint8_t* samples = chroma.Row((to.y + y) / 2).data();
    for (int32_t x = 0; x < to.width; ++x) {
      uint8_t& sample = samples[(to.x + x) / 2];
      if (shades[x] != kNoPanel) sample = greyer[sample];
    }
  }
}

}  // namespace

CPush::CPush(IEffectHost* host) : CCaptionedMenu("menu_push", host, kNullBackgroundSource) {
  Bind("sourcePath", sourcePath_);
  BindLayers(layers_, kLists);
}

bool CPush::Initialize() {
  clip_ = Clip::Open(Host(), sourcePath_);
  layers_.Open(Host(), {.rewindsMasks = false});
  captions_.Build();
  if (!layers_.Find(panels_.size() - 1)) return true;
  for (size_t i = 0; i < panels_.size(); ++i) {
    if (IRawVideoFrame* mask = layers_.MaskFrame(i)) {
      panels_[i] = ReadPanel(panelMemory_[i], PixelsOf(*mask));
    }
  }
  return true;
}

void CPush::Draw(IRawVideoFrame& frame) {
  if (!clip_.Advance()) return;
  CountFrame();
  IRawVideoFrame* clip = scaler_.To(frame.GetPixelFormat(), ScaledSize(frame)).Convert(clip_.Frame());
  if (!clip) return;
  AdvancePush(FrameNumber());
  const Picture canvas(frame);
  const Picture shown = Picture::Upright(*clip);
  if (pushing_) {
    Roll(canvas, shown, Shift());
  } else {
    CopyRows(canvas, shown);
  }
  if (FrameNumber() >= kPanelsStart) DrawPanels(canvas);
  DrawCaptions(frame, {.fade = Fade::FromZero});
}

void CPush::AdvancePush(int32_t frameNumber) {
  if (frameNumber % kPushPeriod == 0) {
    direction_ = static_cast<Direction>((static_cast<int32_t>(direction_) + 1) % kDirections);
    pushing_ = true;
  }
  const bool ended = direction_ == Direction::Right || direction_ == Direction::Left
                         ? step_ == MenuSize().width / kColumnsPerStep
                         : step_ == kVerticalSteps && RowsPerStep(MenuSize().height) != 0;
  if (ended) pushing_ = false;
  step_ = pushing_ ? step_ + 1 : 0;
}

// A push left or up is a shift right or down that shrinks from a whole turn.
Point CPush::Shift() const {
  if (!pushing_) return {};
  const auto [width, height] = MenuSize();
  const auto within = [](int64_t shift, int32_t turn) {
    return static_cast<int32_t>(std::clamp<int64_t>(shift, 0, std::max(turn, 0)));
  };
  const int64_t columns = step_ * kColumnsPerStep;
  const int64_t rows = step_ * RowsPerStep(height);
  if (direction_ == Direction::Right) return {within(columns, width), 0};
  if (direction_ == Direction::Left) return {within(width - columns, width), 0};
  if (rows == 0) return {};
  return {0, within(direction_ == Direction::Down ? rows : height - rows, height)};
}

void CPush::DrawPanels(const Picture& canvas) {
  const double weight = std::min(kMaxPanelWeight, FadeEndingAt(kPanelsFadeEnd, FrameNumber()));
  for (size_t i = 0; i < std::size(kPanelOfEntry) && layers_.Find(i); ++i) {
    const Point at = layers_.Find(i)->start;
    const Plane whole = panels_[kPanelOfEntry[i]];
    const auto [from, to] = Overlap(whole.Extent(), MenuSize(), at.x, at.y);
    const Plane panel = whole.Part(from);
    ShadeLuma(canvas[0].Part(to), panel, weight);
    for (int plane = 1; plane < Picture::kPlanes; ++plane) {
      ShadeChroma(canvas[plane], panel, {to.x, to.y}, weight);
    }
  }
}

}  // namespace Zolvand
