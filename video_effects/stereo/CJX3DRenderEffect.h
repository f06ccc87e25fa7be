#pragma once

#include <optional>
#include <utility>

#include "framework/CBasedVideoEffect.h"
#include "framework/cached.h"
#include "framework/imaging/scratch.h"
#include "framework/imaging/working_format.h"
#include "video_effects/stereo/zolvan_3drender.h"

namespace Zolvand {

// A stereoscopic picture from a frame and its second view, or else from two shifted windows of the frame.
class CJX3DRenderEffect final : public CBasedVideoImageEffect {
 public:
  CJX3DRenderEffect(IEffectHost* host, const char* name);
  // "duration" has no effect here.
  int32_t GetDuration() override { return 1; }
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  struct Views {
    Owned<IRawVideoFrame> left;
    Owned<IRawVideoFrame> right;
  };

  void Compose(IRawVideoFrame& frame, IRawVideoFrame* secondView);
  void MakeLeftView(IRawVideoFrame& view, IRawVideoFrame& frame);
  void MakeRightView(IRawVideoFrame& view, IRawVideoFrame& frame);

  int32_t depth_ = 20;
  std::optional<StereoMode> mode_ = StereoMode::LeftRight;
  WorkingFormat yuv_{PixelFormatYUV420P, ScaleModeNone};
  Cached<std::pair<PixelFormat, Size>, Views> views_;
  Scratch<int32_t> columns_;
  Owned<IZolvan3DRender> composer_ = MakeComposer();
};

}  // namespace Zolvand
