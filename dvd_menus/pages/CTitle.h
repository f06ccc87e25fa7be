#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/letterbox.h"

namespace Zolvand {

// Plays a clip once between black bars, in step with the time stamps of the host's frames.
class CTitle final : public CMenuEffect {
 public:
  explicit CTitle(IEffectHost* host);
  bool Seek(uint32_t ms) override;

 private:
  bool Initialize() override { return true; }
  void Draw(IRawVideoFrame& frame) override;

  Clip clip_;
  Letterbox letterbox_;
};

}  // namespace Zolvand
