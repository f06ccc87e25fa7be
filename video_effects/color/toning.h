#pragma once

#include "framework/imaging/frame_views.h"

namespace Zolvand {

struct Tone {
  uint8_t u;
  uint8_t v;
};

inline constexpr Tone kSepia{117, 136};

// Gives the whole picture one hue. The padding of the chroma rows is filled too, as it always has been.
inline void ApplyTone(const YuvPlanes& planes, Tone tone) {
  Fill(WithPadding(planes.u), tone.u);
  Fill(WithPadding(planes.v), tone.v);
}

}  // namespace Zolvand
