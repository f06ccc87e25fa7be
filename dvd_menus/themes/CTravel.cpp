#include "dvd_menus/themes/CTravel.h"

#include <algorithm>

#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

constexpr int32_t kFirstSwitchFrame = 150;
constexpr int32_t kLaterSwitchFrame = 130;
constexpr int32_t kFadeFrames = 20;
constexpr double kFadeStep = 0.05;
constexpr int kMaxReadAttempts = 99;
constexpr int32_t kFirstSpreadFrame = 91;

constexpr int32_t kDarkMask = 20;
constexpr int32_t kLightMask = 200;

constexpr int64_t kHeaderSpeed = 30;
constexpr int64_t kPlaySpeed = 10;
constexpr Point kDateOffset{20, 20};
constexpr Point kButton1Offset{60, 20};
constexpr Point kButton2Offset{60, 50};

constexpr char kReadFrameFailed[] = "Read Frame Failed";

// The first title from `index` on, round the list, that has opened.
Clip& NextTitleSource(std::span<Clip> titles, size_t index) {
  for (size_t tried = 0; tried < titles.size(); ++tried) {
    if (Clip& title = titles[(index + tried) % titles.size()]) return title;
  }
  Raise(ErrFailed, "Null Title Source");
}

// Unless the mask is light in every channel, its blue alone decides how much of the title shows.
void ShowThroughMask(Pixels canvas, Pixels title, Pixels mask) {
  const auto blend = [](Pixel page, Pixel picture, Pixel hole) {
    const bool light = std::min(std::min(hole.B(), hole.G()), hole.R()) >= kLightMask;
    const int32_t depth = light ? 0 : 255 - std::max(hole.B(), int32_t{kDarkMask});
    return BlendColor(picture, page, depth / double{255 - kDarkMask});
  };
  Transform(canvas, blend, title, mask);
}

// A pixel is transparent when any of its channels is 0. Returns where the panel's captions start from.
Point DrawPanel(Pixels canvas, IRawVideoFrame* picture, Point at) {
  if (!picture) return {};
  Compose(canvas, PixelsOf(*picture), at, [](Pixel over, Pixel under) {
    const bool opaque = std::min(std::min(over.B(), over.G()), over.R()) != 0;
    return under.WithColor(opaque ? over.word : under.word);
  });
  return at;
}

}  // namespace

int32_t CTravel::Slot::SwitchFrame() const { return first_ ? kFirstSwitchFrame : kLaterSwitchFrame; }

// Not on the frame of the switch, on which `other` may have moved on already.
void CTravel::Slot::Lead(const Slot& other) {
  if (first_ && count_ + 1 < SwitchFrame()) index_ = other.index_ + 1;
}

IRawVideoFrame* CTravel::Slot::Read(std::span<Clip> titles, int& attempts) {
  while (attempts-- > 0) {
    Clip& title = NextTitleSource(titles, index_);
    if (!title.ReadOnce()) {
      title.Seek(0);
      ++index_;
      count_ = 0;
      incoming_.reset();
      continue;
    }
    count_ = std::min(count_ + 1, SwitchFrame());
    if (count_ == SwitchFrame() - kFadeFrames) {
      incoming_ = index_ + 1;
      weight_ = 0;
    }
    return count_ == SwitchFrame() ? Switch(titles, title) : title.Frame();
  }
  return nullptr;
}

IRawVideoFrame* CTravel::Slot::Switch(std::span<Clip> titles, Clip& old) {
  index_ = incoming_.value_or(index_ + 1);
  incoming_.reset();
  first_ = false;
  old.Seek(0);
  IRawVideoFrame* frame = NextTitleSource(titles, index_).ReadOnce();
  Require(frame, kReadFrameFailed);
  count_ = 1;
  return frame;
}

IRawVideoFrame* CTravel::Slot::ReadIncoming(std::span<Clip> titles) {
  if (!incoming_) return nullptr;
  Clip& title = NextTitleSource(titles, *incoming_);
  if (!title.ReadOnce()) {
    title.Seek(0);
    Require(title.ReadOnce(), kReadFrameFailed);
  }
  weight_ += kFadeStep;
  return title.Frame();
}

CTravel::CTravel(IEffectHost* host)
    : CMenuEffect("menu_travel", host, kNullBackgroundSource), renderer_(host) {
  Bind("titleCount", titleCount_);
  Bind("titlePaths", titlePaths_);
  Bind("isTitleImage", isTitleImage_);
  BindCaption("dateText", dateText_);
  BindCaption("buttonText1", buttonText1_);
  BindCaption("buttonText2", buttonText2_);
  Bind("backgroundMask", backgroundMask_);
  Bind("headerBackground", header_.path);
  Bind("playBackground", play_.path);
  BindPosition("headerBackgroundStartPosition", header_.start);
  BindPosition("headerBackgroundEndPosition", header_.end);
  BindPosition("playBackgroundStartPosition", play_.start);
  BindPosition("playBackgroundEndPosition", play_.end);
}

void CTravel::BindCaption(const char* name, TextItem& caption) {
  BindText(name, "", [&caption](const std::string& text) { ParseTextInfo(caption.info, text); });
}

void CTravel::BindPosition(const char* name, Point& position) {
  BindText(name, "", [&position](const std::string& text) {
    if (const std::vector<int32_t> numbers = ListNumbers(text); numbers.size() >= 2) {
      position = {numbers[0], numbers[1]};
    }
  });
}

bool CTravel::Initialize() {
  if (!CreateSourceArray(titleCount_, titles_) || !OpenSources(titles_, Host(), titlePaths_, isTitleImage_)) {
    return false;
  }
  for (TextItem* caption : {&dateText_, &buttonText1_, &buttonText2_}) {
    caption->source = renderer_.Render(caption->info, Recolor::No);
  }
  if (!currentBox_.Prepare(PixelFormatBGRA, MenuSize())) return false;
  mask_ = Clip::Open(Host(), backgroundMask_);
  if (!toBgra_.To(PixelFormatBGRA)) return false;
  Load(header_);
  Load(play_);
  return true;
}

void CTravel::Load(Panel& panel) {
  const Clip still = Clip::Still(Host(), panel.path);
  IRawVideoFrame* converted = toBgra_.Convert(still.Frame());
  panel.picture.reset(converted ? converted->Clone() : nullptr);
}

IRawVideoFrame* CTravel::Fit(IRawVideoFrame& title, Letterbox& letterbox, Size size) {
  IRawVideoFrame* converted = toBgra_.To(PixelFormatBGRA).Convert(&title);
  return converted && letterbox.Prepare(PixelFormatBGRA, size) ? letterbox.Fit(*converted, MenuSize())
                                                               : nullptr;
}

// Each frame is brought to its size before the next read. Both slots keep time even when that fails.
std::optional<CTravel::Titles> CTravel::ReadTitles(Size size, Size spreadBox) {
  const std::span titles = UpToCount(titles_, titleCount_);
  const auto toSpread = [&](IRawVideoFrame* title, Converter& scaler) {
    return spreadBox.Empty() ? nullptr : scaler.To(PixelFormatBGRA, spreadBox, ScaleModeFast).Convert(title);
  };
  const auto fade = [](IRawVideoFrame*& current, IRawVideoFrame* incoming, const Slot& slot) {
    if (!incoming) current = nullptr;
    if (current) CrossFade(PixelsOf(*incoming), PixelsOf(*current), PixelsOf(*current), slot.Weight());
  };
  int attempts = kMaxReadAttempts;
  IRawVideoFrame* behindMask = maskSlot_.Read(titles, attempts);
  if (!behindMask) return std::nullopt;
  behindMask = Fit(*behindMask, currentBox_, size);

  spreadSlot_.Lead(maskSlot_);
  IRawVideoFrame* onSpread = spreadSlot_.Read(titles, attempts);
  if (!onSpread) return std::nullopt;
  onSpread = toSpread(onSpread, currentScaler_);

  if (IRawVideoFrame* incoming = maskSlot_.ReadIncoming(titles)) {
    fade(behindMask, Fit(*incoming, incomingBox_, size), maskSlot_);
  }
  if (IRawVideoFrame* incoming = spreadSlot_.ReadIncoming(titles)) {
    fade(onSpread, toSpread(incoming, incomingScaler_), spreadSlot_);
  }

  if (!behindMask || (!onSpread && !spreadBox.Empty())) return std::nullopt;
  return Titles{PixelsOf(*behindMask), onSpread ? PixelsOf(*onSpread) : Pixels{}};
}

void CTravel::DrawCaption(IRawVideoFrame& frame, TextItem& caption, Point panelAt, Point offset) {
  caption.info.x = WrappingAdd(panelAt.x, offset.x);
  caption.info.y = WrappingAdd(panelAt.y, offset.y);
  renderer_.Draw(frame, caption, 1);
}

void CTravel::Draw(IRawVideoFrame& frame) {
  // The mask is never rewound: the theme ends with it.
  if (!mask_.ReadOnce()) return;
  const int32_t n = CountFrame();
  const Size size = ScaledSize(frame);
  AlbumSpread& spread = spread_.Get(size, [&] { return AlbumSpread(size); });
  const std::optional<Titles> titles = ReadTitles(size, n >= kFirstSpreadFrame ? spread.Box() : Size{});
  if (!titles) return;
  IRawVideoFrame* working = bgra_.Enter(frame);
  IRawVideoFrame* mask = toBgra_.Convert(mask_.Frame());
  if (!working || !mask) return;

  const Pixels canvas = PixelsOf(*working);
  spread.Remember(canvas);
  ShowThroughMask(canvas, titles->behindMask, PixelsOf(*mask));
  if (!titles->onSpread.Empty()) spread.Draw(canvas, PixelsOf(*mask).Extent(), titles->onSpread);
  const int32_t playY = std::max(Saturate(play_.start.y - kPlaySpeed * n), play_.end.y);
  const int32_t headerX = std::min(Saturate(header_.start.x + kHeaderSpeed * n), header_.end.x);
  const Point playAt = DrawPanel(canvas, play_.picture.get(), {play_.start.x, playY});
  const Point headerAt = DrawPanel(canvas, header_.picture.get(), {headerX, header_.start.y});
  if (!bgra_.Leave(frame, *working)) return;

  renderer_.Prepare(frame);  // without a converter, each caption records its own error
  DrawCaption(frame, dateText_, headerAt, kDateOffset);
  DrawCaption(frame, buttonText1_, playAt, kButton1Offset);
  DrawCaption(frame, buttonText2_, playAt, kButton2Offset);
}

}  // namespace Zolvand
