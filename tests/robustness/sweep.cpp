/*
 * Supplies the bad property values, the bad media and the failure injection that the sweeps are
 * built from. Property values are derived from an effect's own property types and, for texts, from
 * its current values. Media go into the fake host before an effect is made, while failures are
 * steered through the rig's call counter: one clean run counts the calls, and later runs fail them
 * one by one.
 */
#include "tests/robustness/sweep.h"

#include <utility>

#include "framework/sysutils.h"

namespace Zolvand::Testing {
namespace {

constexpr const char* kHostileIntegers[] = {"0",          "1",           "2",   "3",    "7",     "-1",
                                            "-200",       "255",         "256", "1001", "65537", "300000000",
                                            "2147483647", "-2147483648", "",    "x"};
constexpr const char* kHostileDoubles[] = {"0",   "1",     "0.5",    "-1",  "-0.001", "2.5", "1e-300",
                                           "1e9", "1e300", "-1e300", "inf", "-inf",   "nan", "x"};
constexpr const char* kHostileTexts[] = {"", ";", "\\", "x", "true", "1;2;3", "a;b\\c;d", "://?=&", "%s%n"};
// These replace every number in a list.
constexpr const char* kHostileItems[] = {"0", "1", "-1", "-7", "2147483647", "-2147483648"};

std::string WithNumbers(const std::string& list, const std::string& number) {
  std::string changed;
  for (const std::string& item : SplitString(list, ";")) {
    // An item with a point, such as "1.5", is kept, whereas an empty one would count as a number.
    // With "0", the list "10;a;-3" becomes "0;a;0".
    const bool isNumber = item.find_first_not_of("-0123456789") == std::string::npos;
    changed += (changed.empty() ? "" : ";") + (isNumber ? number : item);
  }
  return changed;
}

std::vector<std::string> HostileTexts(const std::string& current) {
  std::vector<std::string> texts(std::begin(kHostileTexts), std::end(kHostileTexts));
  texts.push_back(current + ";" + current);
  // Drops the last item: "a;b;c" becomes "a;b". Without a semicolon rfind gives npos, and the text
  // stays whole.
  texts.push_back(current.substr(0, current.rfind(';')));
  for (const char* item : kHostileItems) {
    // A text without numbers comes back unchanged and is left out, as it would test nothing new.
    if (std::string list = WithNumbers(current, item); list != current) texts.push_back(std::move(list));
  }
  return texts;
}

}  // namespace

Sweep::Sweep() { Serve(Media{}); }

void Sweep::Try(IAVProc& effect, const std::string& name, const std::string& value) {
  effect.SetProperty(name.c_str(), value.c_str());
}

Settings Sweep::HostileSettings(IAVProc& effect) {
  Settings settings;
  // Texts are varied from the current value, so the effect should already hold its example; an
  // unset list would give little to vary.
  for (const std::string& name : PropertyNames(effect)) {
    PropertyType type{};
    const std::string current = effect.GetProperty(name.c_str(), &type);
    const auto add = [&](const auto& values) {
      for (const auto& value : values) settings.push_back({name, value});
    };
    if (type == PropertyTypeString) {
      add(HostileTexts(current));
    } else if (type == PropertyTypeDouble) {
      add(kHostileDoubles);
    } else {
      add(kHostileIntegers);
    }
  }
  return settings;
}

void Sweep::Serve(const std::optional<Media>& media) {
  host.anyClip = host.anyPicture = media;
  // Other formats are served as pictures unchanged. Testing `media` first also guards the access
  // to anyPicture, which is a copy of it and may be empty.
  if (media && media->shape.format == PixelFormatYUV420P) host.anyPicture->shape.format = PixelFormatBGRA;
}

std::vector<std::optional<Media>> Sweep::AwkwardMedia() {
  return {std::nullopt,
          Media{.frames = 0},
          Media{.stalls = true},
          Media{.shape = {PixelFormatYUV420P, {1, 1}}, .frames = 1, .samplesPerRead = 1},
          Media{.shape = {PixelFormatYUV420P, {0, 0}}, .samplesPerRead = 0},
          Media{.shape = {PixelFormatYUV420P, {301, 3}, 5, false}},
          Media{.shape = {PixelFormatYUV410P, {3, 301}}, .layout = {SampleFormatU8, 8000, 1, false}},
          Media{.shape = {PixelFormatMonoWhite, {7, 7}}}};
}

void Sweep::FailEachCall(const std::function<void()>& scenario) {
  rig.callCount = 0;
  scenario();
  const int64_t calls = rig.callCount;
  for (int64_t call = 0; call < calls; ++call) {
    // The count must restart with each run, because failingCall is a position within the run, from
    // 0 to calls - 1.
    rig.callCount = 0;
    rig.failingCall = call;
    scenario();
    // The scenario has to destroy its effects before it returns, or they would be counted here as
    // leaks.
    ASSERT_EQ(rig.liveObjects, 0) << "after call " << call << " failed";
  }
  rig.failingCall.reset();
  // Relies on AddMargins being the last kind: one added after it would not be tried.
  for (int kind = 0; kind <= static_cast<int>(Call::AddMargins); ++kind) {
    rig.failing = {static_cast<Call>(kind)};
    scenario();
  }
}

}  // namespace Zolvand::Testing
