#include "dvd_menus/themes/COldAge.h"

#include <algorithm>
#include <ctime>

#include "dvd_menus/toolkit/picture.h"
#include "framework/random.h"

namespace Zolvand {
namespace {

constexpr LayerList kLists[] = {kIsImageList, kStartPositions, kStartTrans, kEndTrans, kFadeSpeeds};

// The entries are the framing pictures, then the dust pictures.
constexpr int32_t kFramingPictures = 2;
constexpr int32_t kDustPictures = 11;

constexpr int32_t kGrainLevels = 15;
constexpr int32_t kScratchPeriod = 5;
constexpr int32_t kScratchOdds = 5;  // a scratch marks one row in so many
constexpr int32_t kDustPeriod = 11;
constexpr int32_t kMaxDustChannel = 100;
constexpr int32_t kFramingStart = 120;

// Makes its draw even for a limit of 0.
int32_t RandomBelow(int32_t limit) {
  const int32_t draw = ThreadRandom().Next();
  return limit == 0 ? 0 : draw % limit;
}

// Odd levels lighten and even ones darken.
void RollGrain(std::span<int8_t> grain) {
  // A local copy can stay in a register.
  RandomGenerator random = ThreadRandom();
  for (int8_t& change : grain) {
    const int32_t level = random.Next() % kGrainLevels;
    change = static_cast<int8_t>(level * (level % 2 * 2 - 1));
  }
  ThreadRandom() = random;
}

Pixel WithGrain(Pixel under, Pixel clip, int32_t change) {
  return under.WithColor(ClampByte(clip.B() + change), ClampByte(clip.G() + change),
                         ClampByte(clip.R() + change));
}

// The picture's alpha darkens the film at once; only its colour comes in with the weight.
Pixel Framed(Pixel over, Pixel under, double weight) {
  const double alpha = MaskWeight(over.A());
  const auto mix = [&](int32_t above, int32_t below) {
    return std::min((Trunc(above * alpha * weight) & 0xFF) + Trunc(below * (1 - alpha)), 255);
  };
  return under.WithColor(mix(over.B(), under.B()), mix(over.G(), under.G()), mix(over.R(), under.R()));
}

}  // namespace

COldAge::COldAge(IEffectHost* host) : CCaptionedMenu("menu_oldage", host) {
  ThreadRandom().Seed(static_cast<uint32_t>(std::time(nullptr)));
  Bind("sourcePath", sourcePath_);
  BindLayers(layers_, kLists);
}

bool COldAge::Initialize() {
  clip_ = Clip::Open(Host(), sourcePath_);
  layers_.Open(Host(), {.rewindsMasks = false});
  captions_.Build();
  return true;
}

void COldAge::Draw(IRawVideoFrame& frame) {
  if (!layers_.Records() || !clip_.Next()) return;
  CountFrame();
  stage_.Run(frame, clip_.Frame(), ScaledSize(frame), [&](IRawVideoFrame& canvas, IRawVideoFrame& clip) {
    const Pixels pixels = PixelsOf(canvas);
    DrawFilm(pixels, UprightPixels(clip));
    DrawDust(pixels);
    if (FrameNumber() >= kFramingStart) DrawFraming(pixels);
    return DrawCaptions(canvas, {.fade = Fade::FromZero});
  });
}

// The scratch's draws are made on every frame, whether it shows or not.
void COldAge::DrawFilm(Pixels canvas, Pixels clip) {
  const int32_t scratchColumn = RandomBelow(MenuSize().width);
  const View<int8_t> grain = grain_.Take({canvas.width, 1});
  for (int32_t y = 0; y < canvas.rows; ++y) {
    const bool scratched = RandomBelow(MenuSize().width) % kScratchOdds == 0;
    y % 2 == 0 ? RollGrain(grain.Row(0)) : Fill(grain, 0);
    const Rect row{0, y, canvas.width, 1};
    Transform(
        canvas.Part(row),
        [](Pixel under, Pixel over, int8_t change) { return WithGrain(under, over, change); }, clip.Part(row),
        grain);
    Pixel* pixel = canvas.Find({scratchColumn, y});
    if (pixel && scratched && FrameNumber() % kScratchPeriod == 0) {
      *pixel = pixel->WithColor(Pixel::kColorBits);
    }
  }
}

void COldAge::DrawDust(Pixels canvas) {
  IRawVideoFrame* dust = layers_.SourceFrame(kFramingPictures + RandomBelow(kDustPictures));
  if (!dust || FrameNumber() % kDustPeriod != 0) return;
  const int32_t x = RandomBelow(MenuSize().width);
  const int32_t y = RandomBelow(MenuSize().height);
  Compose(canvas, PixelsOf(*dust), {x, y}, [](Pixel over, Pixel under) {
    const bool dark = std::max({over.B(), over.G(), over.R()}) <= kMaxDustChannel;
    return dark ? under.WithColor(over.word) : under;
  });
}

void COldAge::DrawFraming(Pixels canvas) {
  for (size_t i = 0; i < kFramingPictures; ++i) {
    const AdditionSource* entry = layers_.Find(i);
    if (!entry || !entry->source.Frame()) continue;
    const double weight = StandardWeight(*entry, FrameNumber() - kFramingStart);
    Compose(canvas, PixelsOf(*entry->source.Frame()), entry->start,
            [weight](Pixel over, Pixel under) { return Framed(over, under, weight); });
  }
}

}  // namespace Zolvand
