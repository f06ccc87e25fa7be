#include "video_effects/fades/fade.h"

#include <algorithm>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/mix.h"
#include "framework/imaging/vectorized.h"
#include "framework/sysutils.h"
#include "video_effects/color/alpha.h"

namespace Zolvand {
namespace {

constexpr uint32_t kFullLevel = kFullWeight;

// The position that stands for the frame's own time stamp.
constexpr int32_t kFrameTime = kInt32Min;

// The colour fades report these names too, not those that the factory knows them by.
std::string NameOf(FadeDirection direction) { return direction == FadeDirection::In ? "fadein" : "fadeout"; }

void DirectFadeBlend32(Pixels pixels, uint16_t level, Pixel color) {
  Transform(pixels, [=](Pixel pixel) { return pixel.WithColor(Mix256(color, pixel, level).word); });
}

void DirectFadeBlend8(Plane plane, uint16_t level, uint8_t color) {
  Transform(plane, [=](uint8_t sample) { return Mix256(color, sample, level); });
}

}  // namespace

CFadeEffect::CFadeEffect(FadeDirection direction, const std::string& minName, const std::string& maxName,
                         uint32_t maxLevel)
    : CBasedVideoImageEffect(NameOf(direction)), direction_(direction), maxLevel_(maxLevel) {
  Bind(minName, "0", minLevel_);
  Bind(maxName, IntToString(static_cast<int32_t>(maxLevel)).c_str(), maxLevel_);
}

void CFadeEffect::Process(void*, int32_t pos, IRawVideoFrame* frame) {
  // Read as unsigned, a negative position lies beyond the end.
  const auto elapsed = static_cast<uint32_t>(pos == kFrameTime ? frame->GetTime() : pos);
  const auto duration = static_cast<uint32_t>(Duration());
  if (duration == 0 || elapsed > duration) return;

  const uint64_t shown = direction_ == FadeDirection::In ? elapsed : duration - elapsed;
  const auto level = static_cast<uint32_t>(shown * kFullLevel / duration);
  // The minimum is tested first and may exceed the maximum.
  const uint32_t held = level < minLevel_ ? std::min(minLevel_, kFullLevel) : std::min(level, maxLevel_);
  Apply(*frame, static_cast<uint16_t>(held));
}

CAlphaFadeEffect::CAlphaFadeEffect(FadeDirection direction)
    : CFadeEffect(direction, "FadeMin", "FadeMax", kFullLevel - 1) {}

void CAlphaFadeEffect::Apply(IRawVideoFrame& frame, uint16_t level) { ScaleAlpha(frame, level); }

CColorFadeEffect::CColorFadeEffect(FadeDirection direction)
    : CFadeEffect(direction, NameOf(direction) + "_min", NameOf(direction) + "_max", kFullLevel) {
  Bind(NameOf(direction) + "_color", "0", color_);
  // Asked as by every effect with packed-integer kernels, though here one kernel gives the bytes of both.
  PackedKernelsAllowed();
}

void CColorFadeEffect::Apply(IRawVideoFrame& frame, uint16_t level) {
  DispatchFormat(
      frame, [&](Pixels pixels) { DirectFadeBlend32(pixels, level, Pixel{color_}); },
      [&](const YuvPlanes& planes) {
        const Yuv color = YuvOf(color_);
        DirectFadeBlend8(planes.y, level, color.y);
        DirectFadeBlend8(planes.u, level, color.u);
        DirectFadeBlend8(planes.v, level, color.v);
      });
}

}  // namespace Zolvand
