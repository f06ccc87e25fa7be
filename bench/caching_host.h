#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/owned.h"
#include "framework/sizes.h"
#include "zolvand/host_services.h"

namespace Zolvand::Bench {

// Keeps decoding out of the measurements: a clip of another host is decoded once, when it is first read, and
// from then on plays from memory in one format and size. Pictures, sound and captions pass through.
class CachingHost final : public IEffectHost {
 public:
  // An endless clip starts again after its last frame, while its time stamps run on.
  CachingHost(IEffectHost& inner, PixelFormat format, Size size, bool endlessClips)
      : inner_(inner), format_(format), size_(size), endlessClips_(endlessClips) {}

  ITextImporter* GetImporter(const char* name) override { return inner_.GetImporter(name); }
  IMediaSource* OpenSource(const char* path, const char* importer, void** out1, void** out2, void** out3,
                           void** out4) override;

 private:
  class Clip;
  struct Frame {
    int32_t time;
    Owned<IRawVideoFrame> picture;
  };
  using Frames = std::vector<Frame>;

  const Frames& FramesOf(const std::string& path, IMediaSource& source);

  IEffectHost& inner_;
  PixelFormat format_;
  Size size_;
  bool endlessClips_;
  std::map<std::string, Frames> clips_;
};

}  // namespace Zolvand::Bench
