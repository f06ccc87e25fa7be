// What the video and the audio sweep share. A sweep asserts little: it passes when nothing crashes, hangs,
// leaks or alarms a sanitizer, whatever the host sets.
#pragma once

#include <string>
#include <vector>

#include "effect_names.h"
#include "tests/support/effect_test.h"
#include "tests/support/examples.h"

namespace Zolvand::Testing {

// The parameter is the effect's name.
class Sweep : public EffectTest, public testing::WithParamInterface<std::string> {
 protected:
  Sweep();

  // Sets a property that may well be refused.
  static void Try(IAVProc& effect, const std::string& name, const std::string& value);

  // Extreme and malformed values for each of the effect's properties.
  static Settings HostileSettings(IAVProc& effect);

  // Every path gives `media`; as a picture, in BGRA.
  void Serve(const std::optional<Media>& media);

  // Sources that are missing, empty, too small, upside down or never end.
  static std::vector<std::optional<Media>> AwkwardMedia();

  // Runs `scenario` with each call on the host and the platform failing in turn, then with each kind of call
  // failing throughout.
  void FailEachCall(const std::function<void()>& scenario);

  const Settings example_ = ExampleOf(GetParam());
};

inline std::string EffectAsTestName(const testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace Zolvand::Testing
