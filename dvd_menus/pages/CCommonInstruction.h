#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/instruction.h"
#include "framework/imaging/working_format.h"

namespace Zolvand {

// The common menu's instruction page: a wrapped text slides in over entries and a background that darkens.
class CCommomInstrction final : public CMenuEffect {
 public:
  explicit CCommomInstrction(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  bool DrawClip(const Picture& canvas, Size size);
  void DrawInstruction(IRawVideoFrame& canvas);

  WorkingFormat format_{PixelFormatYUV420P, WorkingFormat::CopyBack::kThroughPlatform};
  Instruction instruction_;
  SizedLayers entries_;
  Clip clip_;
  Converter scaler_;
};

}  // namespace Zolvand
