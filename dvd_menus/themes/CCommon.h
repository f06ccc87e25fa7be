#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "framework/imaging/working_format.h"

namespace Zolvand {

// Moving, fading entries over the incoming frame, and a clip in a window that rides on the first of them.
class CCommon final : public CCaptionedMenu {
 public:
  explicit CCommon(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  void DrawWindow(const Picture& canvas, IRawVideoFrame& view);

  WorkingFormat format_{PixelFormatYUV420P, WorkingFormat::CopyBack::kThroughPlatform};
  SizedLayers entries_;
  Clip clip_;
  Converter windowScaler_;
  ExtraMask windowMask_;
};

}  // namespace Zolvand
