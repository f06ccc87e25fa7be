#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/CBasedAudioEffect.h"
#include "framework/res_keeper.h"
#include "framework/sysutils.h"
#include "zolvand/platform.h"

namespace Zolvand {

// Plays a file in place of the incoming sound, in the layout of each buffer; then silence, or the file again.
class CAudioReplace final : public CBasedAudioEffect {
 public:
  explicit CAudioReplace(IEffectHost* host);
  void Process(IAudioBuffer* buffer) override;
  bool Seek(int64_t time) override;

 private:
  struct Layout {
    SampleFormat format{};
    int32_t rate = 0;
    int32_t channels = 0;
    bool interleaved = false;

    bool operator==(const Layout&) const = default;
  };

  void Open(const std::string& path);
  void ResetResampler(const Layout& layout);
  void Gather(uint32_t bytes);
  void Queue(IAudioBuffer& sound, uint32_t silenceBytes);
  void QueueSilence(std::span<ByteFifo> queues, uint32_t bytes);

  IEffectHost* host_;
  bool loop_ = false;
  Owned<IMediaSource> source_;
  uint32_t lengthMs_ = 0;
  Layout layout_;
  Owned<IAudioResampler> resampler_;
  std::vector<ByteFifo> queues_;  // one for each plane, all equally full, in the machine's byte order
  ResKeeper silence_;
};

}  // namespace Zolvand
