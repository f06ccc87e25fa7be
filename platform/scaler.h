// libswscale, run in the ways that are both fast and exact on black, white and opaque.
#pragma once

#include <vector>

#include "platform/ffmpeg.h"
#include "platform/padded_picture.h"
#include "zolvand/platform.h"

namespace Zolvand::Platform {

// Frames carry no palette, so paletted ones are served in neither direction.
bool CanRead(PixelFormat format);
bool CanWrite(PixelFormat format);

class Scaler {
 public:
  explicit Scaler(ScaleMode mode) : filter_(mode == ScaleModeFast ? SWS_BILINEAR : SWS_BICUBIC) {}

  // Fills `dst` in its own format and size; false when libswscale cannot.
  bool Run(const PaddedPicture& dst, const PaddedPicture& src);

 private:
  struct Job {
    PixelFormat from{};
    Size fromSize;
    PixelFormat to{};
    Size toSize;

    bool operator==(const Job&) const = default;
  };

  struct Context {
    Job job;
    FFmpeg::ScalerPtr scaler;
  };

  bool Resize(const PaddedPicture& dst, const PaddedPicture& src);
  bool Pass(const PaddedPicture& dst, const PaddedPicture& src);
  SwsContext* ContextFor(const Job& job);

  int filter_;
  std::vector<Context> contexts_;  // the most recently used first
  // Stops on the way, which take memory only once a route needs them.
  PaddedPicture deepSource_;
  PaddedPicture deepResult_;
  PaddedPicture resized_;
  PaddedPicture channels_;
  PaddedPicture resizedChannels_;
};

}  // namespace Zolvand::Platform
