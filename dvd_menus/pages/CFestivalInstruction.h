#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/instruction.h"

namespace Zolvand {

// The festival's instruction page: after three seconds a wrapped text fades in over the incoming frame.
class CFestivalInstruction final : public CMenuEffect {
 public:
  explicit CFestivalInstruction(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  Instruction instruction_;
};

}  // namespace Zolvand
