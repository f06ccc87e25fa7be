#pragma once

#include <vector>

#include "host/source.h"
#include "zolvand/host_services.h"

namespace Zolvand::Host {

// Gives effects local files and captions. Clips come as 4:2:0, sound as interleaved 16-bit samples, and
// pictures as BGRA, playing at 25 frames a second for 5 seconds unless told otherwise. Must outlive its
// sources.
class MediaHost final : public IEffectHost {
 public:
  ITextImporter* GetImporter(const char* name) override;
  IMediaSource* OpenSource(const char* path, const char* importer, void** out1, void** out2, void** out3,
                           void** out4) override;

  // Oldest first. An empty path is how a setting says "none", so it is not a problem.
  const std::vector<Problem>& ProblemsSoFar() const { return problems_.All(); }

 private:
  Problems problems_;
};

}  // namespace Zolvand::Host
