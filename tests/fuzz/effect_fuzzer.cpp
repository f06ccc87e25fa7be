// A libFuzzer target. An input is a line with an effect's name, then bytes that choose the host's media and a
// sequence of calls: properties, frames or buffers of any shape, seeks, and failures of the host or the
// platform.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "effect_names.h"
#include "framework/random.h"
#include "framework/sysutils.h"
#include "tests/support/examples.h"
#include "tests/support/fake_host.h"

namespace Zolvand::Testing {
namespace {

// These keep a run short, so that a slow one means a hang.
constexpr int64_t kPixelsPerRun = 700'000;
// Limits a single converter through the rig, whereas the next constant limits the sum over a run.
constexpr int64_t kPixelsPerConverter = 1 << 19;
constexpr int64_t kConvertedPixelsPerRun = 6'000'000;
constexpr int32_t kMaxMenuSide = 730;
constexpr int32_t kMaxPasses = 4;

class Choices : public FuzzedDataProvider {
 public:
  using FuzzedDataProvider::FuzzedDataProvider;

  // Returns `low` once the bytes run out. Tests below that compare with the highest value are
  // therefore false at the end of an input and take the plain branch.
  int32_t In(int32_t low, int32_t high) { return ConsumeIntegralInRange(low, high); }

  template <class Items>
  auto& OneOf(Items& items) {
    // The items must not be empty, because size - 1 would wrap round.
    return items[ConsumeIntegralInRange<size_t>(0, std::size(items) - 1)];
  }

  int32_t Integer() {
    switch (In(0, 3)) {
      case 0:
        return In(-2, 70);
      case 1:
        return In(-400, 800);
      case 2:
        // Gives a power of two or a neighbour of it. The sum is unsigned, so 31 with -1 yields the
        // largest int32 and 31 with 0 the smallest.
        return static_cast<int32_t>((1U << In(0, 31)) + In(-1, 1));
      default:
        return ConsumeIntegral<int32_t>();
    }
  }

  std::string Real() {
    constexpr const char* kOdd[] = {"nan",    "inf",    "-inf",      "1e300",
                                    "-1e300", "1e-300", "1.0000001", "0.9999999"};
    // Dividing by 16 yields fractions that are exact in binary: 24 becomes 1.5.
    return ConsumeBool() ? OneOf(kOdd) : std::to_string(Integer() / (ConsumeBool() ? 1.0 : 16.0));
  }

  // The list with some items changed, dropped or doubled.
  std::string Variation(const std::string& list) {
    std::vector<std::string> items = SplitString(list, ";");
    if (items.empty()) return ConsumeRandomLengthString(24);
    for (int32_t edits = In(0, 4); edits > 0; --edits) {
      std::string& item = OneOf(items);
      // Built from the old item before it is overwritten. The empty text drops an item, and the
      // joined one doubles it.
      const std::string others[] = {"", "true", "false", item + ";" + item, "\\"};
      item = In(0, 3) == 0 ? OneOf(others) : std::to_string(Integer());
    }
    std::string changed;
    for (const std::string& item : items) changed += item + ";";
    return changed;
  }

  Shape FrameShape() {
    static const std::vector<PixelFormat> known = KnownFormats();
    // One format in eight is any known one. The others come from the filter formats, half of them
    // from the first two entries.
    const PixelFormat format =
        In(0, 7) == 0 ? OneOf(known) : kFilterFormats[In(0, 1) == 0 ? In(0, 1) : In(0, 8)];
    const int32_t menuHeights[] = {404, 540};
    // Sides of 0 are included on purpose of reaching empty frames; one size in eight has one of
    // the two menu heights instead.
    const Size size =
        In(0, 7) == 7 ? Size{In(0, kMaxMenuSide), OneOf(menuHeights)} : Size{In(0, 70), In(0, 70)};
    return {format, size, In(0, 5), In(0, 3) != 0};
  }

  SoundLayout Layout() {
    const int32_t rates[] = {48000, 44100, 8000, 200, 199, 1, 0, -1};
    return {SampleFormat{In(0, 11)}, OneOf(rates), In(-1, 4), ConsumeBool(), ConsumeBool()};
  }

  std::optional<Media> SomeMedia(PixelFormat usualFormat) {
    // No value means that the host has no such media to offer.
    if (In(0, 15) == 15) return std::nullopt;
    Media media{.shape = FrameShape(), .frames = 200 - In(0, 200), .stalls = In(0, 15) == 15};
    // Keeps host media small: the menu heights 404 and 540 become 4 and 40, and heights up to 70
    // stay as they are.
    media.shape.size.height %= 100;
    if (!ConsumeBool()) media.shape.format = usualFormat;
    return media;
  }
};

class Run {
 public:
  explicit Run(Choices& choices) : choices_(choices) {
    // The rig and the random state outlive a run, as one process handles many inputs. Both are
    // reset first, so that an input behaves the same whatever ran before it; the CPU choice has to
    // follow the reset.
    TheRig() = {.maxPixels = kPixelsPerConverter};
    TheRig().UseCpu(choices.In(0, 1));
    ThreadRandom() = {};
    host_.anyClip = choices.SomeMedia(PixelFormatYUV420P);
    host_.anyPicture = choices.SomeMedia(PixelFormatBGRA);
    shape_ = choices.FrameShape();
  }

  IEffectHost* Host() { return &host_; }

  // Takes the effect by value, so it is destroyed before Fuzz counts the objects that are still
  // alive. The example's settings are applied in half of the choices, and otherwise the effect
  // starts from its defaults.
  template <class Interface>
  void Drive(const Owned<Interface> effect, const Host::Settings& example) {
    if (!choices_.ConsumeBool()) {
      for (const auto& [name, value] : example) effect->SetProperty(name.c_str(), value.c_str());
      TellSize(*effect);
    }
    const std::vector<std::string> names = PropertyNames(*effect);
    while (choices_.remaining_bytes() > 0 && HasTimeLeft()) {
      switch (choices_.In(0, 9)) {
        case 0:
          effect->Seek(choices_.Integer());
          break;
        case 1:
          // Picks a call from the present one up to 40 ahead, so the failure may hit in the middle
          // of later processing.
          TheRig().failingCall = TheRig().callCount + choices_.In(0, 40);
          break;
        case 2:
          shape_ = choices_.FrameShape();
          break;
        case 3:
          TellSize(*effect);
          break;
        case 4:
        case 5:
          Process(*effect);
          break;
        default:
          // Values 6 to 9 end up here, which makes property changes the most frequent step.
          SetProperty(*effect, choices_.OneOf(names));
      }
    }
    // Runs even when no bytes were left, so an empty input still processes once.
    Process(*effect);
  }

 private:
  bool HasTimeLeft() const {
    return pixels_ < kPixelsPerRun && TheRig().convertedPixels < kConvertedPixelsPerRun;
  }

  void TellSize(IAVProc& effect) const {
    effect.SetProperty("width", std::to_string(shape_.size.width).c_str());
    effect.SetProperty("height", std::to_string(shape_.size.height).c_str());
  }

  void SetProperty(IAVProc& effect, const std::string& name) {
    PropertyType type{};
    // Starts from the present text, so changes to a list build up over the run. The name must be
    // one the effect has listed, as a string cannot be made from null.
    std::string text = effect.GetProperty(name.c_str(), &type);
    if (type == PropertyTypeString) {
      text = choices_.Variation(text);
    } else if (type == PropertyTypeDouble) {
      text = choices_.Real();
    } else {
      // For sizes, 800 is cut to 730 and negative numbers pass unchanged. A number above
      // kMaxPixels is also let through, to try how the effect refuses it.
      int32_t value = choices_.Integer();
      // A huge size that can still be allocated is only slow, and so are many passes.
      if ((name == "width" || name == "height") && value <= kMaxPixels) value = std::min(value, kMaxMenuSide);
      if (name.ends_with("_count")) value = std::min(value, kMaxPasses);
      text = std::to_string(value);
    }
    effect.SetProperty(name.c_str(), text.c_str());
  }

  void Process(IVideoProc& effect) {
    // Charged per call, so that frames without pixels use up the budget too: at 3000 each, the
    // limit of 700000 is reached after 234 calls.
    constexpr int64_t kOverheadPixels = 3000;
    TestFrame frame = TestFrame::Random(shape_, choices_.In(0, 3));
    if (choices_.In(0, 7) == 7) frame.SetCrop(choices_.In(0, 5), choices_.In(0, 5));
    // The second view gets a shape of its own, which need not match the frame's.
    if (choices_.In(0, 7) == 7) frame.SetSecondView(TestFrame(choices_.FrameShape()).OwnedCopy());
    frame.SetTime(choices_.Integer());
    const int32_t pos = choices_.Integer();
    const bool inPlace = choices_.ConsumeBool();
    std::vector<uint8_t> context(16);
    // One time in eight the same position is processed up to 256 times, which carries effects with
    // inner state forward. In place, each result is also the next input.
    for (int32_t repeats = choices_.In(0, 7) == 7 ? choices_.In(1, 256) : 1; repeats > 0 && HasTimeLeft();
         --repeats) {
      inPlace ? effect.ProcessInPlace(context.data(), pos, &frame)
              : static_cast<void>(effect.ProcessFrame(context.data(), pos, &frame));
      pixels_ += shape_.size.width * shape_.size.height + kOverheadPixels;
    }
  }

  void Process(IAudioProc& effect) {
    TestBuffer buffer(choices_.Layout(), choices_.In(0, 700));
    for (std::vector<uint8_t>& plane : buffer.planes) {
      // Gives the plane a length that need not fit the sample count or the other planes.
      if (choices_.In(0, 7) == 7) plane = std::vector<uint8_t>(choices_.In(0, 50));
      std::ranges::fill(plane, choices_.ConsumeIntegral<uint8_t>());
    }
    // The sample count may now be negative or far beyond what the planes hold.
    if (choices_.In(0, 7) == 7) buffer.samples = choices_.Integer();
    buffer.time = choices_.Integer();
    choices_.ConsumeBool() ? effect.ProcessInPlace(&buffer)
                           : static_cast<void>(effect.ProcessBuffer(&buffer));
  }

  Choices& choices_;
  FakeHost host_;
  Shape shape_;
  int64_t pixels_ = 0;
};

using Examples = std::map<std::string, Host::Settings>;

Examples AllExamples() {
  Examples examples;
  for (const auto& names : {VideoEffectNames(), AudioEffectNames()}) {
    for (const std::string& name : names) examples[name] = ExampleOf(name);
  }
  return examples;
}

// A line that names no effect must be refused, and then picks one by its bytes.
const Examples::value_type& EffectFor(const std::string& line) {
  // Built on the first input and kept for the whole process, so the returned reference stays valid
  // for the caller.
  static const Examples examples = AllExamples();
  if (const auto named = examples.find(line); named != examples.end()) return *named;
  // Creating an effect for an unlisted name would mean that the factories and the lists of names
  // disagree.
  if (CreateVideoProc(nullptr, line.c_str()) || CreateAudioProc(nullptr, line.c_str())) std::abort();
  return *std::next(examples.begin(),
                    static_cast<ptrdiff_t>(std::hash<std::string>()(line) % examples.size()));
}

void Fuzz(std::string_view input) {
  // The length 2 is needed to include the NUL among the separators. An input without either is a
  // name as a whole.
  const std::string_view line = input.substr(0, input.find_first_of(std::string_view("\n\0", 2)));
  // The separator itself is not removed and stays as the first of the bytes left for the choices.
  input.remove_prefix(line.size());
  const auto& [name, example] = EffectFor(std::string(line));
  Choices choices(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  Run run(choices);
  if (name.starts_with("audio_")) {
    run.Drive(Owned<IAudioProc>(CreateAudioProc(run.Host(), name.c_str())), example);
  } else {
    run.Drive(Owned<IVideoProc>(CreateVideoProc(run.Host(), name.c_str())), example);
  }
  // The effect is gone by now, so an object still counted was never released.
  if (TheRig().liveObjects != 0) std::abort();
}

}  // namespace
}  // namespace Zolvand::Testing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Zolvand::Testing::Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
