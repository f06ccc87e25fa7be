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
  CachingHost(IEffectHost& inner, PixelFormat format, Size size)
      : inner_(inner), format_(format), size_(size) {}

  ITextImporter* GetImporter(const char* name) override { return inner_.GetImporter(name); }
  IMediaSource* OpenSource(const char* path, const char* importer, void** out1, void** out2, void** out3,
                           void** out4) override;

 private:
  class Clip;
  using Frames = std::vector<Owned<IRawVideoFrame>>;

  const Frames& FramesOf(const std::string& path, IMediaSource& source);

  IEffectHost& inner_;
  PixelFormat format_;
  Size size_;
  std::map<std::string, Frames> clips_;
};

}  // namespace Zolvand::Bench
