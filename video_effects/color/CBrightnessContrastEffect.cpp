#include "video_effects/color/CBrightnessContrastEffect.h"

#include <algorithm>
#include <cmath>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

using Settings = CBrightnessContrastEffect::Settings;

constexpr double kLimit = 100;
constexpr int16_t kMidLevel = 127;

// Two neighbouring samples of a plane.
struct [[gnu::packed, gnu::may_alias]] SamplePair {
  uint16_t word;
};

// Scales a sample's distance from a pivot by factor / 256, then adds an offset.
class Stretch {
 public:
  explicit Stretch(int32_t factor, int32_t offset = 0)
      : factor_(factor), negated_(static_cast<int16_t>(-factor)), offset_(static_cast<int16_t>(offset)) {}

  uint8_t operator()(uint8_t sample, int16_t pivot = kMidLevel) const {
    return ClampByte(static_cast<int16_t>(factor_(static_cast<int16_t>(sample - pivot)) + pivot + offset_));
  }

  // The same about the middle level for two samples at once, which spares widening and narrowing them.
  SamplePair operator()(SamplePair pair) const {
    const auto stretchHighByte = [this](int16_t distance) {
      return std::clamp<int16_t>(static_cast<int16_t>((distance * negated_ >> 16) + kMidLevel + offset_), 0,
                                 255);
    };
    // Each byte becomes kMidLevel - sample, which unlike its opposite always fits a signed byte.
    const int distances = pair.word ^ 0x7F7F;
    const int16_t low = stretchHighByte(static_cast<int16_t>(distances << 8));
    const int16_t high = stretchHighByte(static_cast<int16_t>(distances & 0xFF00));
    return {static_cast<uint16_t>(high << 8 | low)};
  }

 private:
  Factor256 factor_;
  int16_t negated_;
  int16_t offset_;
};

bool ChangesTone(const Settings& settings) { return settings.brightness != 0 || settings.contrast != 0; }

int32_t ContrastFactor(const Settings& settings) { return Trunc((settings.contrast / 100 + 1) * 256); }

// 5.12 makes -50 the neutral saturation, although 0 changes nothing either; stored projects rely on it.
Stretch Saturation(const Settings& settings) { return Stretch(Trunc((settings.saturation + 100) * 5.12)); }

void AdjustPixels(Pixels pixels, const Settings& settings) {
  if (ChangesTone(settings)) {
    const Stretch tone(ContrastFactor(settings), Trunc(settings.brightness * 255 / 100));
    Transform(pixels, [tone](Pixel pixel) {
      return pixel.WithColor(tone(pixel.B()), tone(pixel.G()), tone(pixel.R()));
    });
  }
  if (settings.saturation != 0) {
    Transform(pixels, [saturate = Saturation(settings)](Pixel pixel) {
      const auto gray = static_cast<int16_t>(pixel.Gray());
      return pixel.WithColor(saturate(pixel.B(), gray), saturate(pixel.G(), gray), saturate(pixel.R(), gray));
    });
  }
}

void StretchPlane(Plane plane, Stretch stretch) {
  const View<SamplePair> pairs = ViewAs<SamplePair>(plane);
  Transform(pairs, stretch);
  Transform(plane.Part(Rect{2 * pairs.width, 0, 1, plane.rows}), stretch);
}

void AdjustPlanes(const YuvPlanes& planes, const Settings& settings) {
  if (ChangesTone(settings)) {
    StretchPlane(planes.y, Stretch(ContrastFactor(settings), Trunc(settings.brightness * 1.27)));
  }
  if (settings.saturation != 0) {
    StretchPlane(planes.u, Saturation(settings));
    StretchPlane(planes.v, Saturation(settings));
  }
}

}  // namespace

CBrightnessContrastEffect::CBrightnessContrastEffect() : CBasedVideoImageEffect("brightness_contrast") {
  BindPercentage("brightness", settings_.brightness);
  BindPercentage("contrast", settings_.contrast);
  BindPercentage("saturation", settings_.saturation);
}

void CBrightnessContrastEffect::BindPercentage(const char* name, double& field) {
  BindDouble(name, "0",
             [&field](double value) { field = std::isnan(value) ? 0 : std::clamp(value, -kLimit, kLimit); });
}

void CBrightnessContrastEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  DispatchFormat(
      *frame, [&](Pixels pixels) { AdjustPixels(pixels, settings_); },
      [&](const YuvPlanes& planes) { AdjustPlanes(planes, settings_); });
}

}  // namespace Zolvand
