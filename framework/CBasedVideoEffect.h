#pragma once

#include <string>

#include "framework/owned.h"
#include "framework/zolvan_srcutils/zolvan_cbaseavproc.h"

namespace Zolvand {

class CBasedVideoEffect : public CBaseProc<IVideoProc> {
 public:
  bool Seek(uint32_t) override { return true; }
  int32_t GetDuration() override { return Duration(); }
  IRawVideoFrame* ProcessFrame(void*, int32_t, IRawVideoFrame*) override { return nullptr; }
  void ProcessInPlace(void*, int32_t, IRawVideoFrame*) override {}
  void Reserved(int32_t, int32_t, int32_t, int32_t) override {}

 protected:
  explicit CBasedVideoEffect(const std::string& name)
      : CBaseProc(name, MediaTypeVideo, kVideoProcInterface) {}
};

// The base of every video effect, which binds its properties in its constructor and implements Process.
class CBasedVideoImageEffect : public CBasedVideoEffect {
 public:
  // Changes `frame` in place. What it raises is recorded for the host and fails the call.
  virtual void Process(void* context, int32_t pos, IRawVideoFrame* frame) = 0;

  IRawVideoFrame* ProcessFrame(void* context, int32_t pos, IRawVideoFrame* frame) final;
  void ProcessInPlace(void* context, int32_t pos, IRawVideoFrame* frame) final;

 protected:
  using CBasedVideoEffect::CBasedVideoEffect;

 private:
  Owned<IRawVideoFrame> output_;
};

}  // namespace Zolvand
