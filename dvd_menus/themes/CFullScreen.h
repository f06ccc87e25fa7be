#pragma once

#include "dvd_menus/themes/CFullFrameMenu.h"

namespace Zolvand {

// A clip over the whole frame, with captions that fade in.
class CFullScreen final : public CFullFrameMenu {
 public:
  explicit CFullScreen(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
};

}  // namespace Zolvand
