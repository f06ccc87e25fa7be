#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "framework/imaging/working_format.h"

namespace Zolvand {

// Pictures and clips glide over the incoming frame, each showing where its own, possibly moving, mask is
// dark.
class CMemories2 final : public CCaptionedMenu {
 public:
  explicit CMemories2(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  // False when the entry or its mask has no frame to give, which ends the drawing.
  bool DrawEntry(const Picture& canvas, size_t index);

  WorkingFormat format_{PixelFormatYUV420P, WorkingFormat::CopyBack::kThroughPlatform};
  SizedLayers entries_;
};

}  // namespace Zolvand
