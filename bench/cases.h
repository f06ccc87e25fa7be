// What is measured, and against which targets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/sizes.h"
#include "zolvand/video_frame.h"

namespace Zolvand::Bench {

enum class Family { Filter, Transition, Menu, Audio };

inline constexpr Size kFullHd{1920, 1080};

// An effect must be no slower than its rival, and a family of video effects this many times as fast in the
// geometric mean.
inline constexpr double kMeanSpeedUpTarget = 5;

// One effect on one format.
struct Case {
  std::string effect;
  Family family{};
  PixelFormat format{};           // video only
  Size size;                      // video only
  std::optional<double> ceiling;  // in plain copies of a frame of this format and size
  std::string rival;              // the libavfilter graph that does the same job, if any

  // Whether the effect never rewinds a clip, and has no more work once that has ended.
  bool NeedsEndlessClips() const { return effect == "title" || effect == "menu_travel"; }

  std::string FormatName() const;
  std::string Name() const { return effect + "/" + FormatName(); }
  // The rival's filters without their options.
  std::string RivalName() const;
};

// Every effect of the two factories, family by family.
std::vector<Case> AllCases();

}  // namespace Zolvand::Bench
