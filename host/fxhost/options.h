// The command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/sizes.h"
#include "host/settings.h"
#include "zolvand/video_frame.h"

namespace Zolvand::Host {

struct Options {
  std::string effect;
  Settings settings;
  std::optional<std::string> input;
  std::string output;
  std::optional<Size> size;
  std::optional<int64_t> frames;
  PixelFormat format = PixelFormatYUV420P;
  bool keepAlpha = false;
  bool allowMissingMedia = false;
  bool listProperties = false;
};

// Nothing when the help was asked for, and printed. A mistake throws std::runtime_error.
std::optional<Options> ParseOptions(int argc, char** argv);

}  // namespace Zolvand::Host
