// The fixture and the assertions that the tests of effects share.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/owned.h"
#include "host/settings.h"
#include "tests/support/fake_host.h"
#include "tests/support/test_frame.h"
#include "zolvand/effects.h"

namespace Zolvand {
void PrintTo(const Pixel& pixel, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
}  // namespace Zolvand

namespace Zolvand::Testing {

using Host::Settings;

// For `Rig::UseCpu`: the plain kernels in the narrowest code, and the packed-integer kernels in the widest.
inline constexpr int32_t kCpuSettings[] = {0, kPackedKernelFeatures};

// Compares every byte, padding included.
testing::AssertionResult SameFrames(const TestFrame& actual, const TestFrame& expected);

// Whether the error object holds this error, and if `file` is given, from a source file whose path contains
// it. Clears the error object.
testing::AssertionResult Recorded(int32_t code, const std::string& message, const std::string& file = "");
testing::AssertionResult NoError();

// Starts with a fresh rig, error object and random generator, and fails when an object is left unreleased.
class EffectTest : public testing::Test {
 protected:
  EffectTest();
  ~EffectTest() override;

  // All three throw when the effect or a property does not exist.
  Owned<IVideoProc> Video(const std::string& name, const Settings& settings = {});
  Owned<IAudioProc> Audio(const std::string& name, const Settings& settings = {});
  static void Set(IAVProc& effect, const Settings& settings);

  // What the effect makes of a copy of `frame`, in place.
  TestFrame Processed(IVideoProc& effect, const TestFrame& frame, int32_t pos = 0);

  // Compares the effect with `plain`, the same job written as simply as can be, on random frames of every
  // format that filters treat, with odd sizes and padded strides, under each CPU setting.
  void ExpectMatches(const std::string& name, const Settings& settings,
                     const std::function<void(TestFrame&)>& plain, int32_t pos = 0);

  FakeHost host;
  Rig& rig = TheRig();
  std::array<uint8_t, 16> context{};
};

}  // namespace Zolvand::Testing
