#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/cached.h"
#include "framework/imaging/converter.h"
#include "framework/imaging/working_format.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"

namespace Zolvand {

// An anaglyph of a flat picture: widens it a little and takes one eye's colours from further right.
class CTrans2D3D final : public CBasedVideoImageEffect {
 public:
  CTrans2D3D();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  void Render(IRawVideoFrame& frame);

  int32_t depth_ = 40;
  int32_t type_ = 1;
  WorkingFormat bgra_{PixelFormatBGRA, ScaleModeSmooth};
  Converter widener_;
  Converter output_;
  Cached<Size, Owned<CRawVideoFrame>> work_;
};

}  // namespace Zolvand
