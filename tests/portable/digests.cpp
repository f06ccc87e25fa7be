// usage: digests [--threads]
// Runs each effect's example on the fake host, on a fresh thread so that the random generator starts alike.
// Prints a digest of each one's output, to be compared between builds; with --threads, checks instead that
// eight objects running at once give the digests that they give alone.
#include <cstdlib>
#include <future>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "effect_names.h"
#include "tests/support/examples.h"
#include "tests/support/fake_host.h"

namespace Zolvand::Testing {
namespace {

constexpr size_t kThreads = 8;
constexpr int32_t kShortRun = 3;

// Their output differs from run to run.
bool IsSeededByTheClock(const std::string& name) { return name == "addnoise" || name == "menu_oldage"; }

class Digest {
 public:
  void Add(std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) value_ = (value_ ^ byte) * 0x100000001B3;
  }

  void Add(IRawVideoFrame& frame) {
    for (int32_t index = 0; index < frame.GetPlaneCount(); ++index) {
      const Plane plane = PlaneOf(frame, index);
      for (int32_t y = 0; y < plane.rows; ++y) Add(plane.Row(y));
    }
  }

  // The code and the message, which also shows that errors cross the libraries' boundaries.
  void AddError() {
    IKavroException& error = *GetKavroException();
    const std::string text = std::to_string(error.GetCode()) + error.GetMessage();
    Add({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }

  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325;
};

template <class Interface>
Owned<Interface> Configured(Interface* created, const Host::Settings& settings) {
  Owned<Interface> effect(created);
  if (!effect) throw std::runtime_error(GetKavroException()->GetMessage());
  effect->SetProperty("no such property", "");
  for (const auto& [name, value] : settings) effect->SetProperty(name.c_str(), value.c_str());
  return effect;
}

bool SamePixels(IRawVideoFrame& a, IRawVideoFrame& b) {
  return TestFrame::Of(a).DifferenceFrom(TestFrame::Of(b)).empty();
}

// Enough for a menu's late phases, and for all the transitions of the slide show, which draws only in BGRA.
int32_t LongRun(const std::string& name, PixelFormat format) {
  if (name == "slide") return format == PixelFormatBGRA ? 525 : kShortRun;
  return format == PixelFormatYUV420P ? 160 : kShortRun;
}

// `thorough` takes the examples' own frame sizes, and menus into their late phases. Tells whether the effect
// changed any frame.
bool RunVideo(const std::string& name, FakeHost& host, bool thorough, Digest& digest) {
  const Host::Settings example = ExampleOf(name);
  const bool animated = IsAnimated(example);
  bool changed = false;
  for (const PixelFormat format : {PixelFormatYUV420P, PixelFormatBGRA}) {
    const auto effect = Configured(CreateVideoProc(&host, name.c_str()), example);
    const auto property = [&](const char* side) { return std::stoi(effect->GetProperty(side, nullptr)); };
    const Size size = animated   ? Size{property("width"), property("height")}
                      : thorough ? Size{1920, 1080}
                                 : Size{640, 360};
    const int32_t frames = animated && thorough ? LongRun(name, format) : kShortRun;
    TestFrame input = TestFrame::Random({format, size, 4});
    uint8_t context[16] = {};
    for (int32_t index = 0; index < frames; ++index) {
      input.SetTime(index * Media::kFrameMs);
      IRawVideoFrame* output = effect->ProcessFrame(context, 500 + index * 450, &input);
      if (!output || (index >= kShortRun && index % 10 != 9)) continue;
      digest.Add(*output);
      changed = changed || !SamePixels(*output, input);
    }
    digest.Add(context);
  }
  return changed;
}

void RunAudio(const std::string& name, FakeHost& host, Digest& digest) {
  for (const SampleFormat format : {SampleFormatS16, SampleFormatU8, SampleFormatFloat, SampleFormatDouble}) {
    const auto effect = Configured(CreateAudioProc(&host, name.c_str()), ExampleOf(name));
    TestBuffer buffer({format}, 960);
    for (buffer.time = 0; buffer.time < 1000; buffer.time += 20) {
      for (int32_t i = 0; i < buffer.samples; ++i)
        buffer.Set(i % 2, i, format >= SampleFormatFloat ? i / 997.0 : i % 251);
      effect->ProcessInPlace(&buffer);
      digest.Add(buffer.planes[0]);
    }
  }
}

std::future<uint64_t> Start(const std::string& name, bool thorough) {
  return std::async(std::launch::async, [=] {
    FakeHost host;
    host.anyClip = Media{.shape = {PixelFormatYUV420P, {720, 540}}, .frames = 200};
    host.anyPicture = Media{.shape = {PixelFormatBGRA, {301, 200}}, .frames = 125};
    Digest digest;
    // A quick run misses some discs and rectangles, and some menus begin late.
    if (name.starts_with("audio_")) {
      RunAudio(name, host, digest);
    } else if (!RunVideo(name, host, thorough, digest) && !RunVideo(name, host, true, digest)) {
      throw std::runtime_error(name + " changed no frame, so its digest proves nothing");
    }
    digest.AddError();
    return digest.Value();
  });
}

// With `together` threads at a time.
std::vector<uint64_t> DigestsOf(const std::vector<std::string>& names, size_t together, bool thorough) {
  std::vector<std::future<uint64_t>> runs;
  std::vector<uint64_t> digests;
  while (digests.size() < names.size()) {
    while (runs.size() < std::min(digests.size() + together, names.size()))
      runs.push_back(Start(names[runs.size()], thorough));
    digests.push_back(runs[digests.size()].get());
  }
  return digests;
}

void PrintDigests(const std::vector<std::string>& names) {
  const std::vector<uint64_t> digests = DigestsOf(names, kThreads, true);
  for (size_t i = 0; i < names.size(); ++i) {
    std::cout << names[i] << ' '
              << (IsSeededByTheClock(names[i]) ? "seeded by the clock" : std::to_string(digests[i])) << '\n';
  }
}

// Each effect runs beside copies of itself and beside its neighbours in the table.
bool ThreadsAgree(const std::vector<std::string>& names) {
  constexpr size_t kCopies = kThreads / 2;
  std::vector<std::string> crowd;
  for (const std::string& name : names) crowd.insert(crowd.end(), kCopies, name);
  const std::vector<uint64_t> together = DigestsOf(crowd, kThreads, false);
  const std::vector<uint64_t> alone = DigestsOf(names, 1, false);
  bool agree = true;
  for (size_t i = 0; i < crowd.size(); ++i) {
    if (IsSeededByTheClock(crowd[i]) || together[i] == alone[i / kCopies]) continue;
    std::cout << crowd[i] << " gives other bytes beside other threads\n";
    agree = false;
  }
  return agree;
}

}  // namespace
}  // namespace Zolvand::Testing

int main(int argc, char** argv) try {
  std::vector<std::string> names = Zolvand::VideoEffectNames();
  for (const std::string& name : Zolvand::AudioEffectNames()) names.push_back(name);
  if (argc > 1 && argv[1] == std::string("--threads"))
    return Zolvand::Testing::ThreadsAgree(names) ? EXIT_SUCCESS : EXIT_FAILURE;
  Zolvand::Testing::PrintDigests(names);
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return EXIT_FAILURE;
}
