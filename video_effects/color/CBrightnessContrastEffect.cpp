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

// Scales a sample's distance from a pivot by factor / 256, then adds an offset.
class Stretch {
 public:
  explicit Stretch(int32_t factor, int32_t offset = 0)
      : factor_(factor), offset_(static_cast<int16_t>(offset)) {}

  uint8_t operator()(uint8_t sample, int16_t pivot = kMidLevel) const {
    return ClampByte(static_cast<int16_t>(factor_(static_cast<int16_t>(sample - pivot)) + pivot + offset_));
  }

 private:
  Factor256 factor_;
  int16_t offset_;
};

bool ChangesTone(const Settings& settings) { return settings.brightness != 0 || settings.contrast != 0; }

int32_t ContrastFactor(const Settings& settings) { return Trunc((settings.contrast / 100 + 1) * 256); }

// 5.12 makes -50 the neutral saturation, although 0 changes nothing either; stored projects rely on it.
int32_t SaturationFactor(const Settings& settings) { return Trunc((settings.saturation + 100) * 5.12); }

void AdjustPixels(Pixels pixels, const Settings& settings) {
  if (ChangesTone(settings)) {
    const Stretch tone(ContrastFactor(settings), Trunc(settings.brightness * 255 / 100));
    Transform(pixels, [tone](Pixel pixel) {
      return pixel.WithColor(tone(pixel.B()), tone(pixel.G()), tone(pixel.R()));
    });
  }
  if (settings.saturation != 0) {
    Transform(pixels, [saturate = Stretch(SaturationFactor(settings))](Pixel pixel) {
      const auto gray = static_cast<int16_t>(pixel.Gray());
      return pixel.WithColor(saturate(pixel.B(), gray), saturate(pixel.G(), gray), saturate(pixel.R(), gray));
    });
  }
}

// Two neighbouring samples of a plane.
struct [[gnu::packed, gnu::may_alias]] SamplePair {
  uint16_t word;
};

// Stretch about the middle level, for two samples at once. A pair already fills a 16-bit lane, which spares
// the vector loop widening and narrowing each sample.
class PairStretch {
 public:
  PairStretch(int32_t factor, int32_t offset)
      : negatedFactor_(static_cast<int16_t>(-factor)), middle_(static_cast<int16_t>(kMidLevel + offset)) {}

  SamplePair operator()(SamplePair pair) const {
    return {static_cast<uint16_t>(OfHighByte(pair.word & 0xFF00) << 8 | OfHighByte(pair.word << 8))};
  }

 private:
  // Measures from the sample to the middle, since that distance, unlike its opposite, fits a signed byte. In
  // the high byte it counts 256 times, so the product's high half is the scaled distance.
  int16_t OfHighByte(int32_t word) const {
    const auto toMiddle = static_cast<int16_t>((kMidLevel << 8) - word);
    return std::clamp<int16_t>(static_cast<int16_t>((toMiddle * negatedFactor_ >> 16) + middle_), 0, 255);
  }

  int16_t negatedFactor_;
  int16_t middle_;
};

void StretchPlane(Plane plane, int32_t factor, int32_t offset = 0) {
  const View<SamplePair> pairs = ViewAs<SamplePair>(plane);
  Transform(pairs, PairStretch(factor, offset));
  const Plane oddColumn = plane.Part(Rect{2 * pairs.width, 0, 1, plane.rows});
  Transform(oddColumn, Stretch(factor, offset));
}

void AdjustPlanes(const YuvPlanes& planes, const Settings& settings) {
  if (ChangesTone(settings)) {
    StretchPlane(planes.y, ContrastFactor(settings), Trunc(settings.brightness * 1.27));
  }
  if (settings.saturation != 0) {
    StretchPlane(planes.u, SaturationFactor(settings));
    StretchPlane(planes.v, SaturationFactor(settings));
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
