#pragma once

#include <cstdint>

#include "zolvand/video_frame.h"

namespace Zolvand {

// Multiplies alpha, in a frame that has it, by factor / 256. A result above 255 wraps; stored projects rely
// on it.
void ScaleAlpha(IRawVideoFrame& frame, uint32_t factor);

}  // namespace Zolvand
