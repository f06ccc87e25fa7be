// The background of the common pages, which darkens to 40 % over the first 30 frames.
#pragma once

#include <cstdint>

#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {

// Dims what the canvas holds.
void DimBackdrop(const Picture& canvas, int32_t frameNumber);

// Replaces the canvas by the dimmed picture, as far as that reaches.
void DrawBackdrop(const Picture& canvas, const Picture& picture, int32_t frameNumber);

}  // namespace Zolvand
