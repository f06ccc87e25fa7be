#include "video_effects/relief/CEmbossVideoImageEffect.h"

#include <algorithm>
#include <atomic>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

constexpr int16_t kMidGray = 128;

struct Plain {
  int32_t level;

  uint8_t operator()(uint8_t sample, uint8_t above) const {
    return ClampByte(WrappingAdd(WrappingMul(sample - above, level), kMidGray));
  }
};

// The same in 16 bits, where the products wrap for levels outside -128..127; stored projects rely on it.
struct Packed {
  int32_t level;

  uint8_t operator()(uint8_t sample, uint8_t above) const {
    const auto factor = static_cast<int16_t>(level);
    const auto lifted = static_cast<int16_t>(sample * factor + kMidGray);
    const auto lowered = static_cast<int16_t>(above * factor);
    return ClampByte(static_cast<uint16_t>(std::max(lifted, lowered) - lowered));
  }
};

// Goes upwards, so that the row above is still the input.
template <class T, class Op>
void EmbossRows(View<T> picture, Op op) {
  const View<T> upwards = picture.UpsideDown();
  Transform(upwards, op, upwards.Part(Rect{0, 1, upwards.width, upwards.rows - 1}));
}

template <class Op>
void EmbossPixels(Pixels pixels, int32_t level) {
  EmbossRows(pixels, [op = Op{level}](Pixel pixel, Pixel above) {
    return pixel.WithColor(op(pixel.B(), above.B()), op(pixel.G(), above.G()), op(pixel.R(), above.R()));
  });
}

template <class Op>
void EmbossPlane(Plane plane, int32_t level) {
  EmbossRows(plane, Op{level});
}

// The columns that fill no group of four take the plain formula.
void EmbossPackedPlane(Plane plane, int32_t level) {
  constexpr int32_t kGroup = 4;
  const int32_t grouped = plane.width / kGroup * kGroup;
  EmbossPlane<Packed>(plane.Part(Size{grouped, plane.rows}), level);
  EmbossPlane<Plain>(plane.Part(Rect{grouped, 0, kGroup, plane.rows}), level);
}

// Once one effect has found the packed kernels allowed, all use them, old and new.
std::atomic<void (*)(Pixels, int32_t)> EmbossKernelBgra = EmbossPixels<Plain>;
std::atomic<void (*)(Plane, int32_t)> EmbossKernelPlane = EmbossPlane<Plain>;

}  // namespace

CEmbossVideoImageEffect::CEmbossVideoImageEffect() : CBasedVideoImageEffect("emboss") {
  Bind("emboss_level", "0", level_);
  if (PackedKernelsAllowed()) {
    EmbossKernelBgra = EmbossPixels<Packed>;
    EmbossKernelPlane = EmbossPackedPlane;
  }
}

void CEmbossVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  DispatchFormat(
      *frame, [&](Pixels pixels) { EmbossKernelBgra.load()(pixels, level_); },
      [&](const YuvPlanes& planes) {
        const auto kernel = EmbossKernelPlane.load();
        for (const Plane plane : planes.Color()) kernel(plane, level_);
      });
}

}  // namespace Zolvand
