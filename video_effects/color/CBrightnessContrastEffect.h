#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// Adjusts brightness, contrast and saturation, each from -100 to 100.
class CBrightnessContrastEffect final : public CBasedVideoImageEffect {
 public:
  struct Settings {
    double brightness = 0;
    double contrast = 0;
    double saturation = 0;
  };

  CBrightnessContrastEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  void BindPercentage(const char* name, double& field);

  Settings settings_;
};

}  // namespace Zolvand
