#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "framework/imaging/working_format.h"

namespace Zolvand {

// The common menu's sub-menu page: entries and captions over a clip, or the incoming frame, that darkens.
class CCommonSub final : public CCaptionedMenu {
 public:
  explicit CCommonSub(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  void DrawClip(const Picture& canvas, Size size);

  WorkingFormat format_{PixelFormatYUV420P, WorkingFormat::CopyBack::kThroughPlatform};
  SizedLayers entries_;
  std::string sourcePath_;
  Clip clip_;
  Converter scaler_;
};

}  // namespace Zolvand
