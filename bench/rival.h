// A libavfilter graph as a job: one thread, no hidden conversions, and writable input, so that a filter that
// can work in place does.
#pragma once

#include <memory>
#include <string>

#include "bench/timing.h"
#include "platform/sample_buffer.h"
#include "zolvand/video_frame.h"

namespace Zolvand::Bench {

// Every input of the graph gets the picture.
std::unique_ptr<Job> MakeVideoRival(const std::string& filters, IRawVideoFrame& picture);
std::unique_ptr<Job> MakeAudioRival(const std::string& filters, SampleBuffer& sound);

}  // namespace Zolvand::Bench
