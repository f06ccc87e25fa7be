// The host's media calls, without the arguments that no effect reads.
#pragma once

#include <string>

#include "framework/owned.h"
#include "zolvand/host_services.h"

namespace Zolvand {

// NULL when the file does not open or there is no host. `importer` is kImageImporter or kAnyImporter.
inline Owned<IMediaSource> OpenMedia(IEffectHost* host, const std::string& path, const char* importer) {
  if (!host) return nullptr;
  void* unread[3] = {};
  return Owned<IMediaSource>(
      host->OpenSource(path.c_str(), importer, &unread[0], &unread[1], &unread[2], nullptr));
}

// What one read of a source gave. The results may be NULL, and live until the source's next read.
struct Delivery {
  bool succeeded = false;
  IAudioBuffer* audio = nullptr;
  IRawVideoFrame* video = nullptr;
};

enum class Want : int32_t { Audio = 0, Video = 1 };

inline Delivery Read(IMediaSource& source, Want want) {
  Delivery delivery;
  void* other = nullptr;
  delivery.succeeded = source.ReadFrame(&delivery.audio, &delivery.video, &other, static_cast<int32_t>(want));
  return delivery;
}

// A source that neither delivers nor ends within this many reads counts as ended.
inline constexpr int kMaxFruitlessReads = 1024;

}  // namespace Zolvand
