#include "dvd_menus/themes/CFullFrameMenu.h"

#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {

CFullFrameMenu::CFullFrameMenu(const char* name, IEffectHost* host, Location where)
    : CCaptionedMenu(name, host, kNullBackgroundSource, where) {
  AcceptInt("additionSourceNumber");
  AcceptText("additionSourcePaths");
  AcceptText("maskPaths");
  for (const LayerList& list : kAllLayerLists) AcceptText(list.name);
}

bool CFullFrameMenu::ShowClip(IRawVideoFrame& frame) {
  if (!clip_.Advance()) return false;
  CountFrame();
  IRawVideoFrame* scaled = scaler_.To(frame.GetPixelFormat(), ScaledSize(frame)).Convert(clip_.Frame());
  if (scaled) CopyUpright(frame, *scaled);
  return scaled != nullptr;
}

}  // namespace Zolvand
