/*
 * Adds a still random grain to each frame after scaling the samples by a gain that falls as the
 * level rises. Process takes the grain from a cache, which draws it when the format or size is
 * new, and WithOperation picks the arithmetic once for the whole frame. BGRA frames get separate
 * grain for blue, green and red; YUV frames change in luma alone.
 */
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
  // The remainder is taken before the shift and keeps its count in 0..31, also for very negative
  // levels. Level 4 drops 8 bits, level 12 none.
  const auto draw = [&] { return ClampByte(random.Next() >> ShiftOf(level) % 32); };
  if (bgra) {
    for (size_t blue = 0; blue < grain.size(); blue += sizeof(Pixel)) {
      // Red takes its random number first, then green and blue. The alpha bytes stay 0, and
      // AddToPixels does not read them.
      for (const size_t channel : {blue + 2, blue + 1, blue}) grain[channel] = draw();
    }
  } else {
    std::ranges::generate(grain, draw);
  }
  return grain;
}

// Calls `use(op)` with the operation `op(sample, grain)` of a level: a gain in 256ths, then the grain.
template <class Use>
void WithOperation(int32_t level, Use use) {
  // Level 4 gives (8 + 2) * 20 = 200 and level 12 gives 40. From level 1 downwards the gain is 260
  // or more and takes the wide branch.
  const auto gain = static_cast<uint16_t>(std::min<int64_t>((ShiftOf(level) + 2) * 20, 0xFFFF));
  if (gain >= 256) {
    use([gain](uint8_t sample, uint8_t grain) { return ClampByte((sample * gain >> 8) + grain); });
  } else {
    // A dimmed sample fits a byte, so the lanes can stay narrow.
    use([gain](uint8_t sample, uint8_t grain) {
      const auto dimmed = static_cast<uint8_t>(static_cast<uint16_t>(sample * gain) >> 8);
      // ~grain converts to 255 - grain, the room left in the byte, so the sum cannot wrap. With
      // gain 200, a sample of 200 dims to 156; a grain of 150 cuts that to 105, and the result is
      // 255.
      return static_cast<uint8_t>(std::min<uint8_t>(dimmed, ~grain) + grain);
    });
  }
}

template <class Op>
void AddToPixels(Pixels pixels, Pixels grains, Op op) {
  const auto addToPixel = [op](Pixel pixel, Pixel grain) {
    return pixel.WithColor(op(pixel.B(), grain.B()), op(pixel.G(), grain.G()), op(pixel.R(), grain.R()));
  };
  Transform(pixels, addToPixel, grains);
}

}  // namespace

CAddNoiseVideoImageEffect::CAddNoiseVideoImageEffect() : CBasedVideoImageEffect("addnoise") {
  BindInt("addnoise_level", "2", [this](int32_t value) {
    const int32_t level = std::min(value, kMaxLevel);
    if (level == level_) return;
    level_ = level;
    // The level is not part of the cache key, so a new level has to drop the old grain here.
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
  DispatchFormat(
      *frame,
      [&](Pixels pixels) {
        const Plane grain = Grain(PixelFormatBGRA, ViewAs<uint8_t>(pixels).Extent());
        WithOperation(level_, [&](auto op) { AddToPixels(pixels, ViewAs<Pixel>(grain), op); });
      },
      [&](const YuvPlanes& planes) {
        const Plane grain = Grain(frame->GetPixelFormat(), planes.y.Extent());
        WithOperation(level_, [&](auto op) { Transform(planes.y, op, grain); });
      });
}

}  // namespace Zolvand
