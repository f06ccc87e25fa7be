#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"

namespace Zolvand {

// The base of the two themes that fill the frame with one clip. They accept the entries' properties, but have
// no entries.
class CFullFrameMenu : public CCaptionedMenu {
 protected:
  CFullFrameMenu(const char* name, IEffectHost* host, Location where = Location::current());

  // False, with the frame as it was, when there is nothing to show. A frame without a clip is still counted.
  bool ShowClip(IRawVideoFrame& frame);

  Clip clip_;

 private:
  Converter scaler_;
};

}  // namespace Zolvand
