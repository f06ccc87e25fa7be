#pragma once

#include <optional>

#include "framework/owned.h"
#include "framework/sizes.h"
#include "zolvand/platform.h"

namespace Zolvand {

// A platform converter that is made on first use and remade when its target changes:
//
//   IRawVideoFrame* scaled = scaler_.To(PixelFormatBGRA, size).Convert(frame);
//
// Test the result of To where a missing converter and a failed conversion are told apart.
class Converter {
 public:
  // Changes the format alone.
  Converter& To(PixelFormat format);
  // Scales too, unless `size` is 0 x 0. A size beyond the limits of sizes.h leaves no converter.
  Converter& To(PixelFormat format, Size size, ScaleMode mode = ScaleModeSmooth);

  explicit operator bool() const { return converter_ != nullptr; }

  // NULL without a converter or a frame, or on failure. The result lives until the next conversion or a
  // change of target.
  IRawVideoFrame* Convert(IRawVideoFrame* frame) {
    return converter_ && frame ? converter_->Convert(frame) : nullptr;
  }

 private:
  struct Target {
    PixelFormat format{};
    Size size;
    std::optional<ScaleMode> mode;

    bool operator==(const Target&) const = default;
  };

  Converter& Aim(const Target& target);

  Target target_;
  Owned<IImageConverter> converter_;
};

}  // namespace Zolvand
