#pragma once

#include "dvd_menus/themes/CFullFrameMenu.h"

namespace Zolvand {

// A clip between two dark bands; the first two captions cross it in opposite directions, again and again.
class CLayeredTitles final : public CFullFrameMenu {
 public:
  explicit CLayeredTitles(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  void RunTitles(IRawVideoFrame& frame, TextItem& top, TextItem& bottom);

  std::string sourcePath_;
  // The frames on which the running captions last left the picture.
  int32_t topRestart_ = 0;
  int32_t bottomRestart_ = 0;
};

}  // namespace Zolvand
