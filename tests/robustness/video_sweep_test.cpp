/*
 * Drives the video effects with odd frame shapes, bad settings, bad sources and failing calls.
 * Cases mostly get an effect from Create, which tells it a frame size and applies the example, and
 * then send frames through Play or PlayBothFamilies. The frame size told and the size played are
 * separate arguments, and several cases let them differ on purpose. The counter played_ runs on
 * across effects and chooses the entry point and position of each frame.
 */
#include <random>

#include "framework/arithmetic.h"
#include "tests/robustness/sweep.h"

namespace Zolvand::Testing {
namespace {

constexpr Size kSmall{38, 22};
constexpr Size kOddSizes[] = {{1, 1}, {2, 1}, {1, 5}, {3, 3}, {4, 4}, {7, 2}, {33, 17}, {0, 0}};
constexpr int32_t kPositions[] = {0, 700, 1999, 2001, -1, kInt32Max, kInt32Min};

class VideoSweep : public Sweep {
 protected:
  // The example, with `change` in place of the value that it gives that property. A menu is told the frame's
  // size.
  Owned<IVideoProc> Create(Size size, const std::optional<Host::Setting>& change = std::nullopt) {
    Owned<IVideoProc> effect = Video(GetParam());
    Settings settings = {{"width", std::to_string(size.width)}, {"height", std::to_string(size.height)}};
    std::ranges::copy_if(example_, std::back_inserter(settings), [](const auto& setting) {
      return setting.name != "width" && setting.name != "height";
    });
    // A property that the list lacks is appended; one that it has is replaced in its place below,
    // so the order of setting stays the same. A change of height to -1 at 38 x 22 thus sets width
    // 38, then height -1, then the rest.
    if (change && std::ranges::count(settings, change->name, &Host::Setting::name) == 0)
      settings.push_back(*change);
    for (const auto& [name, value] : settings)
      Try(*effect, name, change && change->name == name ? change->value : value);
    return effect;
  }

  // Alternates between the two ways in, and walks through the positions.
  void Play(IVideoProc& effect, const Shape& shape, int frames = 1) {
    TestFrame frame(shape);
    frame.Randomize(1);
    for (int i = 0; i < frames; ++i, ++played_) {
      // Seven positions against a cycle of four entry choices: after 28 frames each position has
      // gone through both ProcessFrame and ProcessInPlace. The frame's time restarts with each
      // Play, but the position does not.
      const int32_t pos = kPositions[played_ % std::size(kPositions)];
      frame.SetTime(i * Media::kFrameMs);
      if (played_ % 4 == 0) {
        effect.ProcessFrame(context.data(), pos, &frame);
      } else {
        effect.ProcessInPlace(context.data(), pos, &frame);
      }
    }
  }

  void PlayBothFamilies(IVideoProc& effect, Size size, int frames = 1) {
    Play(effect, {PixelFormatYUV420P, size, 1}, frames);
    Play(effect, {PixelFormatBGRA, size}, frames);
  }

  size_t played_ = 0;
};

// Create ignores refused settings, so a misspelt name in an example would pass unnoticed there;
// here the example goes through Video instead.
TEST_P(VideoSweep, ExampleNamesOnlyItsProperties) { Video(GetParam(), example_); }

TEST_P(VideoSweep, EveryFormatAndSize) {
  for (const int32_t features : kCpuSettings) {
    rig.UseCpu(features);
    const auto unset = Video(GetParam());
    // This effect stays alive while format and size change under it, so whatever it keeps from one
    // frame must cope with the next. The effect made in the inner loop is told the right size from
    // the start.
    const auto changing = Create(kSmall);
    for (const PixelFormat format : KnownFormats()) {
      for (const Size size : kOddSizes) {
        const Shape shape{format, size, static_cast<int32_t>(played_ % 3), played_ % 5 != 0};
        Play(*unset, shape);
        Play(*changing, shape);
        if (features != 0 && std::ranges::count(kFilterFormats, format) != 0) Play(*Create(size), shape, 2);
      }
    }
  }
}

TEST_P(VideoSweep, CroppedFrames) {
  const auto effect = Create(kSmall);
  for (const PixelFormat format : kFilterFormats) {
    for (const bool topDown : {true, false}) {
      TestFrame frame = TestFrame::Random({format, {kSmall.width + 2, kSmall.height + 2}, 0, topDown});
      frame.SetCrop(3, 3);
      effect->ProcessInPlace(context.data(), 700, &frame);
    }
  }
}

TEST_P(VideoSweep, HostileProperties) {
  for (const Host::Setting& hostile : HostileSettings(*Create(kSmall))) {
    SCOPED_TRACE(hostile.name + "=" + hostile.value);
    PlayBothFamilies(*Create(kSmall, hostile), kSmall);

    // The same value now reaches an effect that has already handled a frame, and may have set
    // itself up for the old one.
    const auto running = Create(kSmall);
    Play(*running, {PixelFormatYUV420P, kSmall});
    Try(*running, hostile.name, hostile.value);
    PlayBothFamilies(*running, kSmall);
  }
}

// Values near the frame's own measures, in all properties at once: what a single hostile value leaves
// switched off.
TEST_P(VideoSweep, MixedSmallProperties) {
  constexpr const char* kValues[] = {"0",  "1",  "1",  "1",  "2",  "3",  "5",  "10", "1.5",
                                     "21", "22", "23", "37", "38", "39", "-1", "-9"};
  // Default seeding gives the same sequence in every run, so a failure can be repeated.
  std::minstd_rand random;
  const auto effect = Create(kSmall);
  const std::vector<std::string> names = PropertyNames(*effect);
  for (int round = 0; round < (IsAnimated(example_) ? 30 : 600); ++round) {
    for (const std::string& name : names) {
      PropertyType type{};
      effect->GetProperty(name.c_str(), &type);
      if (type != PropertyTypeString) Try(*effect, name, kValues[random() % std::size(kValues)]);
    }
    // Widths 38 and 37 meet heights 21, 22 and 23, all six pairs in six rounds: round 5 gives 37 x
    // 23. The effect is kept, so it sees the size change from round to round.
    const Size size{kSmall.width - round % 2, kSmall.height + round % 3 - 1};
    // About half of the rounds take the first format outright; the others draw from the whole
    // list.
    Play(*effect, {kFilterFormats[random() % 2 == 0 ? 0 : random() % std::size(kFilterFormats)], size});
  }
}

TEST_P(VideoSweep, AwkwardSources) {
  for (const std::optional<Media>& media : AwkwardMedia()) {
    Serve(media);
    const auto effect = Create(kSmall);
    PlayBothFamilies(*effect, kSmall, 8);
    // The last value is the largest that 32 bits hold, and would be -1 if read as signed.
    for (const uint32_t ms : {0U, 3000U, 0xFFFFFFFFU}) {
      effect->Seek(ms);
      PlayBothFamilies(*effect, kSmall);
    }
  }
}

TEST_P(VideoSweep, NoHost) {
  const Owned<IVideoProc> effect(CreateVideoProc(nullptr, GetParam().c_str()));
  ASSERT_TRUE(effect);
  for (const auto& [name, value] : example_) Try(*effect, name, value);
  PlayBothFamilies(*effect, kSmall);
}

TEST_P(VideoSweep, EachCallFails) {
  for (const PixelFormat format : {PixelFormatYUV420P, PixelFormatBGRA, PixelFormatYUV422P}) {
    FailEachCall([&] {
      // Fixes the path of every run: the first frame goes through ProcessFrame at position 0, the
      // second through ProcessInPlace at 700.
      played_ = 0;
      const auto effect = Create(kSmall);
      Play(*effect, {format, kSmall}, 2);
      effect->Seek(0);
    });
  }
}

// Menus make some of their calls only late, or only at the heights of their layouts. Each round fails the
// same call of every frame.
TEST_P(VideoSweep, EachLateCallFails) {
  if (!IsAnimated(example_)) return;
  constexpr int kFrames = 155;
  Serve(Media{.frames = kFrames});
  TestFrame frame({GetParam() == "slide" ? PixelFormatBGRA : PixelFormatYUV422P, {8, 404}});
  // The bound grows as frames with more calls turn up. If the busiest frame makes 5 calls, rounds
  // 0 to 4 fail one each, and round 5 fails none and ends the loop.
  for (int64_t call = 0, mostCalls = 0; call <= mostCalls; ++call) {
    // Creation and the first frame must succeed, so that the failures strike an effect that is
    // already running.
    rig.failingCall.reset();
    const auto effect = Create(SizeOf(frame));
    effect->ProcessInPlace(context.data(), 0, &frame);
    rig.failingCall = call;
    for (int i = 1; i < kFrames; ++i) {
      // Counting anew for each frame makes failingCall an index within the frame, not within the
      // run.
      rig.callCount = 0;
      effect->ProcessInPlace(context.data(), 0, &frame);
      mostCalls = std::max(mostCalls, rig.callCount);
    }
  }
}

// Several layouts exist only at the heights 404 and 540; the narrow frames clip them.
TEST_P(VideoSweep, LongRun) {
  if (!IsAnimated(example_)) return PlayBothFamilies(*Create({720, 405}), {720, 405});
  Serve(Media{.frames = 150});
  Play(*Create({720, 540}), {PixelFormatYUV420P, {720, 540}}, 20);
  // With 400 frames against a clip of 150, a menu that takes one clip frame per frame has to get
  // past the clip's end.
  Play(*Create({91, 404}), {PixelFormatYUV420P, {91, 404}}, 400);
  Play(*Create({40, 540}), {PixelFormatBGRA, {40, 540}}, 400);
  // The menu is told 720 x 540 but gets frames of 38 x 22, far smaller than its layout.
  PlayBothFamilies(*Create({720, 540}), kSmall, 10);
}

// GoogleTest accepts only letters, digits and underscores in these test names, and no duplicates,
// so the effects' names must keep to that.
INSTANTIATE_TEST_SUITE_P(Effects, VideoSweep, testing::ValuesIn(VideoEffectNames()), EffectAsTestName);

}  // namespace
}  // namespace Zolvand::Testing
