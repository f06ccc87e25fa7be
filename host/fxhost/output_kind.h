// The kinds of file that fxhost writes.
#pragma once

#include <string>
#include <string_view>

#include "host/av.h"

namespace Zolvand::Host {

struct OutputKind {
  std::string_view extension;
  const char* muxer;
  AVCodecID video;  // AV_CODEC_ID_NONE where it holds none
  AVCodecID audio;

  bool HoldsVideo() const { return video != AV_CODEC_ID_NONE; }
  bool HoldsAudio() const { return audio != AV_CODEC_ID_NONE; }
  bool IsStill() const { return video == AV_CODEC_ID_PNG; }
};

// By extension; throws std::runtime_error for an unknown one.
const OutputKind& OutputKindOf(const std::string& path);

// A list for the user.
std::string OutputExtensions();

}  // namespace Zolvand::Host
