/*
 * Feeds small hand-made buffers to the volume, fader and replacement effects and compares the
 * samples that come back with values worked out by hand. Through passes a copy of a buffer to an
 * effect, and Channel reads one channel of the result as doubles. The effects keep state between
 * buffers, such as a fade's progress or queued sound, so the order of calls within a test is part
 * of what it checks.
 */
#include <algorithm>

#include "tests/support/effect_test.h"

namespace Zolvand::Testing {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

constexpr SoundLayout kMono{SampleFormatS16, 48000, 1};

std::vector<double> Channel(const TestBuffer& buffer, int32_t channel = 0) {
  std::vector<double> samples;
  for (int32_t i = 0; i < buffer.samples; ++i) samples.push_back(buffer.Get(channel, i));
  return samples;
}

// Every channel holds `samples`.
TestBuffer BufferOf(const SoundLayout& layout, const std::vector<double>& samples, int64_t time = 0) {
  TestBuffer buffer(layout, static_cast<int32_t>(samples.size()));
  buffer.time = time;
  for (int32_t channel = 0; channel < layout.channels; ++channel) {
    for (int32_t i = 0; i < buffer.samples; ++i) buffer.Set(channel, i, samples[i]);
  }
  return buffer;
}

// The buffer is taken by value, so the caller's own stays unchanged and can serve again as input
// or as the expected result.
TestBuffer Through(IAudioProc& effect, TestBuffer buffer) {
  effect.ProcessInPlace(&buffer);
  return buffer;
}

// Stereo in both arrangements and both byte orders.
std::vector<SoundLayout> LayoutsOf(SampleFormat format) {
  return {{format, 48000, 2, true, true},
          {format, 48000, 2, true, false},
          {format, 48000, 2, false, true},
          {format, 48000, 2, false, false}};
}

using Volume = EffectTest;

TEST_F(Volume, ScalesInFixedPointAndSaturates) {
  // The gain is a whole number of 256ths and products round down: 33 percent gives 84, so 1001
  // becomes 328.45 and then 328, while -1001 becomes -329. A negative percentage mutes. In the
  // last case 1 becomes 127, so even a huge percentage yields a gain below 128.
  const std::pair<const char*, std::vector<double>> cases[] = {
      {"50", {500, -501, 10000, -10000, 0}},
      {"33", {328, -329, 6562, -6563, 0}},
      {"200", {2002, -2002, 32767, -32768, 2}},
      {"-5", {0, 0, 0, 0, 0}},
      {"99999", {32767, -32768, 32767, -32768, 127}}};
  for (const int32_t features : kCpuSettings) {
    rig.UseCpu(features);
    for (const auto& [percent, expected] : cases) {
      for (const SoundLayout& layout : LayoutsOf(SampleFormatS16)) {
        SoundLayout wide = layout;
        wide.channels = 23;  // long enough for whole vectors
        const TestBuffer input = BufferOf(wide, {1001, -1001, 20000, -20000, 1});
        const TestBuffer output = Through(*Audio("audio_volume", {{"audio_volume", percent}}), input);
        // Only interleaved sound is scaled; planar buffers must come back as they went in.
        EXPECT_EQ(output.planes, (layout.interleaved ? BufferOf(wide, expected) : input).planes) << percent;
      }
    }
  }
}

TEST_F(Volume, LeavesOtherFormatsAndAnOddByteAlone) {
  const auto mute = Audio("audio_volume", {{"audio_volume", "0"}});
  EXPECT_THAT(Channel(Through(*mute, BufferOf({SampleFormatU16}, {9}))), ElementsAre(9));
  // The sample 9 takes two bytes, which are muted. The third byte is no whole sample and keeps its
  // 7.
  TestBuffer odd = BufferOf(kMono, {9});
  odd.planes[0].push_back(7);
  EXPECT_THAT(Through(*mute, odd).planes[0], ElementsAre(0, 0, 7));
}

class Fader : public EffectTest {
 protected:
  Owned<IAudioProc> Fade(const char* from, const char* to, const char* duration, const char* start = "0") {
    return Audio("audio_fader", {{"fader_start_time", start},
                                 {"fader_duration", duration},
                                 {"fader_start_scale", from},
                                 {"fader_end_scale", to}});
  }

  // A steady 1024 through the fader.
  static std::vector<double> Levels(IAudioProc& fader, int32_t samples, int64_t time, int32_t rate = 48000) {
    return Channel(
        Through(fader, BufferOf({SampleFormatS16, rate, 1}, std::vector<double>(samples, 1024), time)));
  }
};

TEST_F(Fader, ScalesEveryFormatInEveryLayout) {
  // Three samples lie within the fade's first step, so the gain is 1.5 throughout. Products are
  // cut toward zero: -1001 gives -1501.5 and then -1501, unlike the volume effect, which rounds
  // down. Unsigned samples are scaled from 0 and not from their midpoint, so 128 becomes 192.
  // Results beyond the range stop at its ends, which are -1 and 1 for floating point.
  const struct {
    SampleFormat format;
    std::vector<double> input;
    std::vector<double> expected;
  } cases[] = {
      {SampleFormatS8, {-128, -3, 100}, {-128, -4, 127}},
      {SampleFormatU8, {3, 128, 200}, {4, 192, 255}},
      {SampleFormatS16, {-30000, -1001, 30000}, {-32768, -1501, 32767}},
      {SampleFormatU16, {1001, 32768, 50000}, {1501, 49152, 65535}},
      {SampleFormatS32, {-2e9, 100001, 2e9}, {-2147483648., 150001, 2147483647}},
      {SampleFormatU32, {1, 2e9, 3e9}, {1, 3e9, 4294967295.}},
      {SampleFormatFloat, {-0.8, 0.25, 0.8}, {-1, 0.375, 1}},
      {SampleFormatDouble, {-0.8, 0.25, 0.8}, {-1, 0.375, 1}},
  };
  for (const int32_t features : kCpuSettings) {
    rig.UseCpu(features);
    for (const auto& [format, input, expected] : cases) {
      for (SoundLayout layout : LayoutsOf(format)) {
        // An interleaved plane then holds 23 * 3 = 69 samples, enough for whole vectors and a
        // remainder, while a planar one holds three.
        layout.channels = 23;
        EXPECT_EQ(Through(*Fade("1.5", "0", "1000"), BufferOf(layout, input)).planes,
                  BufferOf(layout, expected).planes)
            << format;
      }
    }
  }
}

TEST_F(Fader, StepsEveryFiveMillisecondsAndJoinsAShortRest) {
  const auto fader = Fade("1", "0", "40");
  // At 48000 Hz a step of 5 ms is 240 samples, and 40 ms make eight steps of 1024 / 8 = 128. Of
  // 1000 samples, 40 are left after four steps; they join the fourth piece, which makes it 280
  // long. The next buffer therefore starts four steps down, at 512.
  std::vector<double> expected;
  for (const auto& [count, level] : {std::pair{240, 1024}, {240, 896}, {240, 768}, {280, 640}})
    expected.insert(expected.end(), count, level);
  EXPECT_EQ(Levels(*fader, 1000, 0), expected);
  EXPECT_THAT(Levels(*fader, 100, 21), Each(512));
}

TEST_F(Fader, HoldsItsLastGainToTheWindowsEndUnlessTheHostGoesBack) {
  const auto fader = Fade("0", "0.5", "40", "100");
  // Each buffer of 960 samples lasts 20 ms, or four steps of 0.0625, so the gain goes from 0 to
  // 0.25 and then to 0.5. At 140 ms, the very end of the window, the last gain still holds; at 141
  // ms the sound passes unchanged. The final call goes back to 120 ms and finds the fade starting
  // again from 0, not from 0.25.
  const auto firstLevel = [&](int64_t time) { return Levels(*fader, 960, time).front(); };
  EXPECT_EQ(firstLevel(80), 1024);
  EXPECT_EQ(firstLevel(100), 0);
  EXPECT_EQ(firstLevel(120), 256);
  EXPECT_THAT(Levels(*fader, 960, 140), Each(512));
  EXPECT_EQ(firstLevel(141), 1024);
  EXPECT_EQ(firstLevel(120), 0);
}

TEST_F(Fader, RestartsOnlyForANewValueWithBothScalesSet) {
  const auto fader = Audio("audio_fader", {{"fader_duration", "40"}, {"fader_start_scale", "0"}});
  // Each call moves the fade on by one step, worth 128 here. Time stays at 0, so a level of 0
  // means that the fade has restarted.
  const auto next = [&] { return Levels(*fader, 240, 0).front(); };
  EXPECT_EQ(next(), 1024);
  Set(*fader, {{"fader_end_scale", "1"}});
  EXPECT_EQ(next(), 0);
  // Neither value restarts the fade: 1.0 equals the present scale, and -1 leaves the end scale
  // unset while the running fade goes on to 128. After that, 1 counts as a new value again and
  // restarts it.
  Set(*fader, {{"fader_end_scale", "1.0"}, {"fader_end_scale", "-1"}});
  EXPECT_EQ(next(), 128);
  Set(*fader, {{"fader_end_scale", "1"}});
  EXPECT_EQ(next(), 0);
}

TEST_F(Fader, CopesWithLowRatesAndShortPlanes) {
  // At 199 Hz a step of 5 ms is less than one sample, yet the fade must still advance through the
  // buffer. A rate of 0 gives no step length at all, and the sound passes unchanged.
  EXPECT_THAT(Levels(*Fade("0.5", "0", "40"), 50, 0, 199), Each(512));
  EXPECT_THAT(Levels(*Fade("0.5", "0", "40"), 50, 0, 0), Each(1024));
  TestBuffer overstated = BufferOf(kMono, {8, 8});
  // The count claims far more samples than the plane has bytes for, so the effect has to go by the
  // plane's real size.
  overstated.samples = 2147483647;
  EXPECT_EQ(Through(*Fade("0.5", "0", "40"), overstated).Get(0, 1), 4);
}

TEST_F(Fader, AnInfiniteScaleLeavesSilenceSilent) {
  // Infinity times 0 is not a number, so silence needs care to stay 0. Any other sample goes to
  // the end of the range on its own side.
  EXPECT_THAT(Channel(Through(*Fade("1e999", "0", "40"), BufferOf(kMono, {0, 1}))), ElementsAre(0, 32767));
  EXPECT_THAT(Channel(Through(*Fade("1e999", "0", "40"), BufferOf({SampleFormatFloat}, {0, -0.5}))),
              ElementsAre(0, -1));
}

#if defined(__x86_64__) || defined(__i386__)
uint16_t X87Control() {
  uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// The memory clobber keeps the compiler from moving loads and stores across the change of control
// word.
void SetX87Control(uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

// Windows starts threads with the x87 unit at a 53-bit significand, where a long double product
// rounds as a double one does.
TEST_F(Fader, MultipliesFloatsInExtendedPrecisionWhateverPrecisionTheHostSets) {
  constexpr uint16_t kHostControl = 0x27F;
  constexpr double kGain = 0.7;
  std::vector<double> input;
  for (int32_t i = 0; i < 960; ++i) input.push_back(i / 997.0);
  // Works out the expected samples under whatever precision is in force when it is called. The
  // argument serves only to choose the sample type.
  const auto products = [&]<class Sample>(Sample) {
    std::vector<double> result;
    for (const double value : input) {
      result.push_back(static_cast<Sample>(static_cast<long double>(static_cast<Sample>(value)) * kGain));
    }
    return result;
  };
  const uint16_t ownControl = X87Control();
  bool precisionsDiffer = false;
  for (const SoundLayout layout : {SoundLayout{SampleFormatFloat}, SoundLayout{SampleFormatDouble}}) {
    const bool isFloat = layout.format == SampleFormatFloat;
    const auto extended = isFloat ? products(0.0F) : products(0.0);
    // The same products are computed again at the host's precision, and the effect then runs under
    // that setting. It must match the extended results and leave the control word as it found it.
    SetX87Control(kHostControl);
    const auto rounded = isFloat ? products(0.0F) : products(0.0);
    const TestBuffer output = Through(*Fade("0.7", "0.7", "1000"), BufferOf(layout, input));
    const uint16_t controlAfter = X87Control();
    // The test's own setting returns before any check runs, so that the checks work at normal
    // precision.
    SetX87Control(ownControl);

    // One format that differs is enough. If none did, the comparison with the extended products
    // would prove nothing.
    precisionsDiffer = precisionsDiffer || rounded != extended;
    EXPECT_EQ(output.planes, BufferOf(layout, extended).planes) << layout.format;
    EXPECT_EQ(controlAfter, kHostControl);
  }
  EXPECT_TRUE(precisionsDiffer) << "the samples must tell the two precisions apart";
}
#endif

class Replace : public EffectTest {
 protected:
  // Two reads of three stereo samples: 256, 512, ... on the left and their negatives on the right.
  Replace() {
    // Seek and CreateAudioResampler calls are checked through the log, which must be on before an
    // effect is made.
    rig.logging = true;
    host.files["sound"] = {.frames = 2, .samplesPerRead = 3, .sample = [](int32_t channel, int32_t index) {
                             return (index + 1) * (channel == 0 ? 256 : -256);
                           }};
  }

  Owned<IAudioProc> Playing(const char* path, const char* loop = "0") {
    return Audio("audio_replace", {{"audio_replace_path", path}, {"audio_replace_loop", loop}});
  }

  // The 77 marks what the effect did not touch: it remains where a buffer passes through and
  // vanishes where sound or silence is filled in.
  static std::vector<double> Next(IAudioProc& effect, int32_t samples, const SoundLayout& layout = kMono) {
    return Channel(Through(effect, BufferOf(layout, std::vector<double>(samples, 77))));
  }
};

TEST_F(Replace, FillsEveryChannelInEveryLayoutAndEndsInSilence) {
  for (const SoundLayout& layout : LayoutsOf(SampleFormatU16)) {
    const auto effect = Playing("sound");
    // Four of the six samples are used up here, so the next three are 1280, 1536 and silence.
    // Silence in unsigned 16-bit sound is 32768, and the right channel lies as far below it as the
    // left lies above.
    Next(*effect, 4, layout);
    const TestBuffer last = Through(*effect, TestBuffer(layout, 3));
    EXPECT_THAT(Channel(last, 0), ElementsAre(32768 + 1280, 32768 + 1536, 32768));
    EXPECT_THAT(Channel(last, 1), ElementsAre(32768 - 1280, 32768 - 1536, 32768));
    EXPECT_THAT(Next(*effect, 9, layout), Each(32768));
  }
}

TEST_F(Replace, FillsOnlyWholeSamplesAndStaysInStep) {
  const auto effect = Playing("sound");
  // Two stereo samples take 8 bytes, and 3 more follow. Filling the odd half pair would use up a
  // left sample without its right one and swap the channels from then on. Each call gets a fresh
  // copy, so the three calls read samples 1 to 6 in pairs.
  TestBuffer stereo = BufferOf({SampleFormatS16, 48000, 2}, {77, 77});
  stereo.planes[0].resize(stereo.planes[0].size() + 3, 9);  // half a pair and a byte more
  Through(*effect, stereo);
  EXPECT_THAT(Channel(Through(*effect, stereo), 1), ElementsAre(-768, -1024));
  const TestBuffer odd = Through(*effect, stereo);
  EXPECT_THAT(Channel(odd, 0), ElementsAre(1280, 1536));
  EXPECT_THAT(std::vector(odd.planes[0].end() - 3, odd.planes[0].end()), Each(9));
}

TEST_F(Replace, LoopsWithinABuffer) {
  // The source has six samples, so the last two of the eight come from its start. A loop value of
  // 2 works like 1.
  EXPECT_THAT(Next(*Playing("sound", "2"), 8), ElementsAre(256, 512, 768, 1024, 1280, 1536, 256, 512));
}

TEST_F(Replace, SeeksWrapWhenLoopingAndDropWhatIsQueued) {
  const auto effect = Playing("sound", "1");
  Next(*effect, 1);
  // Seek takes 10000 units to the millisecond. While looping, 200 ms wraps to 40, where the second
  // read begins with 1024; the queued 512 and 768 are gone. A negative time goes to 0. Without
  // looping, 200 ms is passed on as it is and lies past the end, which gives silence.
  EXPECT_TRUE(effect->Seek(200 * 10000));
  EXPECT_THAT(Next(*effect, 1), ElementsAre(1024));
  effect->Seek(-50000);
  Set(*effect, {{"audio_replace_loop", "0"}});
  effect->Seek(200 * 10000);
  EXPECT_THAT(Next(*effect, 1), ElementsAre(0));
  EXPECT_THAT(rig.Logged("Seek"), ElementsAre("Seek(sound, 40)", "Seek(sound, 0)", "Seek(sound, 200)"));
}

TEST_F(Replace, ANewLayoutDropsWhatIsQueued) {
  const auto effect = Playing("sound");
  Next(*effect, 1);
  // The first read left 512 and 768 queued in the old format. They are dropped with the old
  // resampler, and the second read arrives as 1024 / 256 = 4 and 1280 / 256 = 5.
  EXPECT_THAT(Next(*effect, 2, {SampleFormatS8, 48000, 1}), ElementsAre(4, 5));
  EXPECT_THAT(rig.Logged("CreateAudioResampler"), SizeIs(2));
}

TEST_F(Replace, ASourceWithoutSoundCountsAsEnded) {
  host.files = {{"empty", Media{.frames = 0}}, {"stalled", Media{.stalls = true}}};
  // Looping is on, so a source that never yields a sample must count as ended, or the search for
  // sound would go round forever.
  for (const char* path : {"empty", "stalled"}) EXPECT_THAT(Next(*Playing(path, "1"), 2), Each(0));
}

TEST_F(Replace, PassesBuffersWithoutASourceOrResampler) {
  const auto missing = Playing("missing");
  EXPECT_THAT(Next(*missing, 2), Each(77));
  EXPECT_FALSE(missing->Seek(0));
  rig.failing = {Call::CreateResampler};
  EXPECT_THAT(Next(*Playing("sound"), 2), Each(77));
  EXPECT_TRUE(NoError());

  TestBuffer empty(kMono, 0);
  // An empty buffer is recorded as an error, yet the call still has to return a buffer.
  EXPECT_NE(missing->ProcessBuffer(&empty), nullptr);
  EXPECT_TRUE(Recorded(ErrFailed, "get audio buffer error.", "CAudioReplace.cpp"));
}

}  // namespace
}  // namespace Zolvand::Testing
