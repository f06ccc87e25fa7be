/*
 * Creates effects by name against a fake host, runs them on test frames and turns the outcome into
 * assertions. The fixture's constructor resets the rig, the error object and the random generator,
 * so that tests do not inherit each other's state, and its destructor checks the rig's count of
 * live objects. ExpectMatches joins the parts: for each CPU setting it gets an effect from Video,
 * passes random frames through Processed and compares the results with a plain formula.
 */
#include "tests/support/effect_test.h"

#include <ostream>
#include <stdexcept>

#include "framework/random.h"

namespace Zolvand {

void PrintTo(const Pixel& pixel, std::ostream* out) {
  *out << "B " << pixel.B() << " G " << pixel.G() << " R " << pixel.R() << " A " << pixel.A();
}

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

}  // namespace Zolvand

namespace Zolvand::Testing {
namespace {

testing::AssertionResult PendingError() {
  IKavroException& error = *GetKavroException();
  int32_t line = 0;
  // Operands of << are evaluated from left to right, so GetFile has stored the line number before
  // `line` is read.
  return testing::AssertionFailure() << "the error object holds " << error.GetCode() << " \""
                                     << error.GetMessage() << "\" from " << error.GetFile(&line) << ":"
                                     << line;
}

template <class Interface>
Owned<Interface> Existing(Interface* effect, const std::string& name) {
  if (!effect) throw std::runtime_error("cannot create " + name);
  return Owned<Interface>(effect);
}

}  // namespace

testing::AssertionResult SameFrames(const TestFrame& actual, const TestFrame& expected) {
  const std::string difference = actual.DifferenceFrom(expected);
  return difference.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << difference;
}

testing::AssertionResult Recorded(int32_t code, const std::string& message, const std::string& file) {
  IKavroException& error = *GetKavroException();
  int32_t line = 0;
  const bool matches = error.GetCode() == code && error.GetMessage() == message &&
                       std::string(error.GetFile(&line)).find(file) != std::string::npos;
  // PendingError reads the error object for its text, so it has to run before Clear.
  testing::AssertionResult result = matches ? testing::AssertionSuccess() : PendingError();
  error.Clear();
  return result;
}

testing::AssertionResult NoError() { return Recorded(0, ""); }

EffectTest::EffectTest() {
  // `rig` refers to the thread's own rig, so this also sets liveObjects back to 0 and a leak in
  // one test is not counted in the next.
  rig = {};
  rig.UseCpu(kPackedKernelFeatures);  // the module's AVX2 switch outlives the rig
  GetKavroException()->Clear();
  ThreadRandom() = {};
}

EffectTest::~EffectTest() {
  host = {};  // its media may hold frames
  EXPECT_EQ(rig.liveObjects, 0) << "unreleased objects";
}

Owned<IVideoProc> EffectTest::Video(const std::string& name, const Settings& settings) {
  Owned<IVideoProc> effect = Existing(CreateVideoProc(&host, name.c_str()), name);
  Set(*effect, settings);
  return effect;
}

Owned<IAudioProc> EffectTest::Audio(const std::string& name, const Settings& settings) {
  Owned<IAudioProc> effect = Existing(CreateAudioProc(&host, name.c_str()), name);
  Set(*effect, settings);
  return effect;
}

void EffectTest::Set(IAVProc& effect, const Settings& settings) {
  // Applies the settings in their given order and stops at the first one refused; those before it
  // stay applied.
  for (const auto& [name, value] : settings) {
    if (!effect.SetProperty(name.c_str(), value.c_str())) throw std::runtime_error(PendingError().message());
  }
}

TestFrame EffectTest::Processed(IVideoProc& effect, const TestFrame& frame, int32_t pos) {
  TestFrame result = frame;
  effect.ProcessInPlace(context.data(), pos, &result);
  return result;
}

void EffectTest::ExpectMatches(const std::string& name, const Settings& settings,
                               const std::function<void(TestFrame&)>& plain, int32_t pos) {
  constexpr Size kSizes[] = {{1, 1}, {2, 3}, {5, 4}, {16, 8}, {71, 19}};
  std::string description = name;
  for (const auto& [property, value] : settings) description += " " + property + "=" + value;
  for (const int32_t features : kCpuSettings) {
    rig.UseCpu(features);
    const Owned<IVideoProc> effect = Video(name, settings);
    for (const PixelFormat format : kFilterFormats) {
      for (const Size size : kSizes) {
        // The padding is 1 or 2 for these sizes, for example 71 % 3 = 2, so rows never lie back to
        // back. The fixed seed gives the same bytes on every run.
        const TestFrame input = TestFrame::Random({format, size, size.width % 3}, size.width + format);
        TestFrame expected = input;
        plain(expected);
        ASSERT_TRUE(SameFrames(Processed(*effect, input, pos), expected))
            << description << ", CPU bits " << features;
      }
    }
  }
  // Errors do not stop the loops above, so one recorded during processing shows up here.
  EXPECT_TRUE(NoError()) << description;
}

}  // namespace Zolvand::Testing
