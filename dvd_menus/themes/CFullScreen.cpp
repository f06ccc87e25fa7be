#include "dvd_menus/themes/CFullScreen.h"

namespace Zolvand {

CFullScreen::CFullScreen(IEffectHost* host) : CFullFrameMenu("menu_fullscreen", host) {
  BindOpenedAtOnce("sourcePath", clip_);
}

bool CFullScreen::Initialize() {
  captions_.Build();
  return true;
}

void CFullScreen::Draw(IRawVideoFrame& frame) {
  if (ShowClip(frame)) DrawCaptions(frame, {.fade = Fade::FromStartTrans});
}

}  // namespace Zolvand
