/*
 * Maps the extension of an output path to its muxer and codecs through one table, which also
 * supplies the list shown to the user.
 */
#include "host/fxhost/output_kind.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

extern "C" {
#include <libavutil/avstring.h>
}

namespace Zolvand::Host {
namespace {

// Extensions must be in lower case to match, and their order is that of the user's list.
constexpr OutputKind kKinds[] = {
    {".mp4", "mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC},
    {".mov", "mov", AV_CODEC_ID_H264, AV_CODEC_ID_AAC},
    {".mkv", "matroska", AV_CODEC_ID_H264, AV_CODEC_ID_FLAC},
    {".y4m", "yuv4mpegpipe", AV_CODEC_ID_WRAPPED_AVFRAME, AV_CODEC_ID_NONE},
    {".png", "image2pipe", AV_CODEC_ID_PNG, AV_CODEC_ID_NONE},
    {".wav", "wav", AV_CODEC_ID_NONE, AV_CODEC_ID_PCM_S16LE},
    {".flac", "flac", AV_CODEC_ID_NONE, AV_CODEC_ID_FLAC},
};

}  // namespace

// The result refers to the static table, so callers may keep it.
const OutputKind& OutputKindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension();
  // "Clip.MP4" thus finds ".mp4". A name without an extension gives an empty string, which matches
  // no entry.
  std::ranges::transform(extension, extension.begin(), av_tolower);
  const auto kind = std::ranges::find(kKinds, extension, &OutputKind::extension);
  if (kind == std::end(kKinds)) {
    throw std::runtime_error("cannot write " + path + ": the name must end in one of " + OutputExtensions());
  }
  return *kind;
}

std::string OutputExtensions() {
  std::string list;
  for (const OutputKind& kind : kKinds) list.append(list.empty() ? "" : " ").append(kind.extension);
  return list;
}

}  // namespace Zolvand::Host
