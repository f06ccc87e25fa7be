#include "video_effects/overlays/CAddNoiseVideoImageEffect.h"

#include <algorithm>
#include <ctime>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"
#include "framework/random.h"

namespace Zolvand {
namespace {

constexpr int32_t kMaxLevel = 12;

// How many bits each random number loses.
int64_t ShiftOf(int32_t level) { return int64_t{kMaxLevel} - level; }

// One value for each byte of a plane. Any above 255 saturates the result just as 255 does.
std::vector<uint8_t> DrawGrain(Size bytes, bool bgra, int32_t level) {
  std::vector<uint8_t> grain(CheckedPixels(bytes));
  RandomGenerator& random = ThreadRandom();
  const auto draw = [&] { return ClampByte(random.Next() >> ShiftOf(level) % 32); };
  if (bgra) {
    for (size_t blue = 0; blue < grain.size(); blue += sizeof(Pixel)) {
      for (const size_t channel : {blue + 2, blue + 1, blue}) grain[channel] = draw();
    }
  } else {
    std::ranges::generate(grain, draw);
  }
  return grain;
}

// (sample * gain >> 8) + grain, with the gain split into bytes so that everything fits 16 bits.
class Roughen {
 public:
  explicit Roughen(int32_t level) {
    const int64_t gain = std::min<int64_t>((ShiftOf(level) + 2) * 20, 0xFFFF);
    whole_ = LowByte(gain >> 8);
    fraction_ = LowByte(gain);
  }

  uint8_t operator()(uint8_t sample, uint8_t grain) const {
    const auto part = static_cast<uint16_t>(sample * fraction_);
    return ClampByte(static_cast<uint16_t>(sample * whole_ + (part >> 8) + grain));
  }

 private:
  uint8_t whole_;
  uint8_t fraction_;
};

}  // namespace

CAddNoiseVideoImageEffect::CAddNoiseVideoImageEffect() : CBasedVideoImageEffect("addnoise") {
  BindInt("addnoise_level", "2", [this](int32_t value) {
    const int32_t level = std::min(value, kMaxLevel);
    if (level == level_) return;
    level_ = level;
    grain_.Reset();
    ThreadRandom().Seed(static_cast<uint32_t>(std::time(nullptr)));
  });
}

Plane CAddNoiseVideoImageEffect::Grain(PixelFormat format, Size bytes) {
  std::vector<uint8_t>& grain =
      grain_.Get({format, bytes}, [&] { return DrawGrain(bytes, format == PixelFormatBGRA, level_); });
  return {grain.data(), bytes.width, bytes.height, bytes.width};
}

void CAddNoiseVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  const Roughen op(level_);
  DispatchFormat(
      *frame,
      [&](Pixels pixels) {
        const auto roughenPixel = [op](Pixel pixel, Pixel grain) {
          return pixel.WithColor(op(pixel.B(), grain.B()), op(pixel.G(), grain.G()),
                                 op(pixel.R(), grain.R()));
        };
        Transform(pixels, roughenPixel,
                  ViewAs<Pixel>(Grain(PixelFormatBGRA, ViewAs<uint8_t>(pixels).Extent())));
      },
      [&](const YuvPlanes& planes) {
        Transform(planes.y, op, Grain(frame->GetPixelFormat(), planes.y.Extent()));
      });
}

}  // namespace Zolvand
