// A portable stand-in for the platform library, with results that a test can predict. See rig.h for its
// switches.
//
// - A converter takes source position x * source size / result size, each plane by its own size, and changes
//   between RGB and YUV with the usual 8-bit BT.601 integers. It serves planar YUV, grey, and RGB of 24 and
//   32 bits, and frees each result at its next conversion.
// - The resampler takes the nearest earlier sample, and the last channel for any beyond it.
// - Margins are opaque black.
#pragma once

#include <memory>

#include "tests/support/test_frame.h"

namespace Zolvand::Testing {

// What a converter makes of `frame`, for tests that work out an expected picture; NULL for a format it does
// not serve.
std::unique_ptr<TestFrame> Converted(IRawVideoFrame& frame, PixelFormat format, Size size);

}  // namespace Zolvand::Testing
