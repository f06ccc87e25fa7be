// The settings in examples/ and the input that goes with them.
#pragma once

#include <string>

#include "framework/owned.h"
#include "framework/sizes.h"
#include "host/settings.h"
#include "platform/sample_buffer.h"
#include "zolvand/video_frame.h"

namespace Zolvand::Bench {

struct Example {
  Host::Settings settings;
  std::string picture;  // what it is meant to run on
  // After so long a slide show has ended; 0 for any other effect.
  int32_t showMs = 0;
};

// Moves to the repository's root, where the examples' paths start, and generates their media.
void PrepareExamples();

Example ReadExample(const std::string& effect);

// A filter's settings, which are written for full HD, with their positions and radii moved to the same places
// of another frame.
Host::Settings ScaledTo(Host::Settings settings, Size size);

// The first frame of a file, without padding and with a camera's grain: the generated pictures are smooth,
// which would flatter every effect whose time depends on the content.
Owned<IRawVideoFrame> InputPicture(const std::string& path, PixelFormat format, Size size);

// Two tones in 48 kHz 16-bit stereo.
SampleBuffer InputSound();

}  // namespace Zolvand::Bench
