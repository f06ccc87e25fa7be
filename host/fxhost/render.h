#pragma once

#include <atomic>

#include "host/fxhost/effect.h"
#include "host/fxhost/options.h"

namespace Zolvand::Host {

// Sets the effect up and runs the input through it into the output. A failure throws, and so does a caught
// signal; neither leaves a trace on the disk.
void Render(Effect& effect, const Options& options, const std::atomic<int>& caughtSignal);

}  // namespace Zolvand::Host
