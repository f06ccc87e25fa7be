#pragma once

#include <functional>
#include <string>

#include "framework/CBaseException.h"
#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/working_format.h"
#include "video_effects/transitions/stage.h"

namespace Zolvand {

// A transition from one still picture to another. It loads both through the host, fits them to the frame and
// has a subclass paint the frame from them, in BGRA.
class CJxBaseTransitionEffect : public CBasedVideoImageEffect {
 public:
  CJxBaseTransitionEffect(IEffectHost* host, const char* name);
  // "duration" has no effect on a transition.
  int32_t GetDuration() final { return 1; }
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) final;

 protected:
  // Paints `dst`, or records an error and returns false. Either picture may be NULL.
  virtual bool Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) = 0;

  // The body of every Blend, whose errors carry the caller's location. `paint` runs from the start time on.
  bool Paint(const char* shortName, IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to,
             int32_t pos, const std::function<void(const Stage&)>& paint,
             Location where = Location::current()) const;

 private:
  void RenderBgra(int32_t pos, IRawVideoFrame& frame);
  void LoadSources();
  void FitSource(Owned<IRawVideoFrame>& picture, Size size);

  IEffectHost* host_;
  int32_t startTime_ = 0;
  int32_t endTime_ = 0;
  std::string fromPath_;
  std::string toPath_;
  Owned<IRawVideoFrameCropPan> cropPan_;
  WorkingFormat bgra_{PixelFormatBGRA, ScaleModeSmooth};
  Owned<IRawVideoFrame> from_;
  Owned<IRawVideoFrame> to_;
};

}  // namespace Zolvand
