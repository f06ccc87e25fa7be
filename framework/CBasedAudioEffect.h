#pragma once

#include <string>

#include "framework/owned.h"
#include "framework/zolvan_srcutils/zolvan_cbaseavproc.h"

namespace Zolvand {

// The base of every audio effect, which binds its properties in its constructor and implements Process.
class CBasedAudioEffect : public CBaseProc<IAudioProc> {
 public:
  // Changes `buffer` in place. What it raises is recorded for the host and fails the call.
  virtual void Process(IAudioBuffer* buffer) = 0;

  bool Seek(int64_t) override { return true; }
  int64_t GetDuration() override { return static_cast<uint32_t>(Duration()); }
  IAudioBuffer* ProcessBuffer(IAudioBuffer* buffer) final;
  void ProcessInPlace(IAudioBuffer* buffer) final;

 protected:
  explicit CBasedAudioEffect(const std::string& name)
      : CBaseProc(name, MediaTypeAudio, kAudioProcInterface) {}

 private:
  Owned<IAudioBuffer> output_;
};

}  // namespace Zolvand
