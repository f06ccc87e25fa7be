// The effects' examples as a starting point for tests that take in every effect.
#pragma once

#include <string>
#include <vector>

#include "host/settings.h"
#include "zolvand/effects.h"

namespace Zolvand::Testing {

// The settings that get an effect past its checks and into its real work.
Host::Settings ExampleOf(const std::string& effect);

// Whether they are those of a menu, which counts its frames and has phases that only late frames reach.
bool IsAnimated(const Host::Settings& example);

// In byte order.
std::vector<std::string> PropertyNames(IAVProc& effect);

}  // namespace Zolvand::Testing
