#include <string>

#include "framework/arithmetic.h"
#include "tests/support/effect_test.h"
#include "tests/support/plain.h"

namespace Zolvand::Testing {
namespace {

using Fades = EffectTest;
using std::to_string;

auto PlainAlphaFade(int level) {
  return [=](TestFrame& frame) {
    const auto fade = [&](uint8_t& alpha) { alpha = alpha * level >> 8; };
    if (IsBgra(frame)) return ForEachPixel(frame, [&](auto&, auto&, auto&, auto& a) { fade(a); });
    ForEachSample(frame, 3, fade);
  };
}

auto PlainColorFade(int level, Pixel color, Yuv yuv) {
  return [=](TestFrame& frame) {
    const auto fade = [&](uint8_t& value, int to) { value = (value * level + to * (256 - level)) >> 8; };
    if (IsBgra(frame)) {
      return ForEachPixel(frame, [&](auto& b, auto& g, auto& r, auto&) {
        fade(b, color.B());
        fade(g, color.G());
        fade(r, color.R());
      });
    }
    for (int plane = 0; plane < 3; ++plane) {
      ForEachSample(frame, plane, [&](auto& sample) { fade(sample, yuv[plane]); });
    }
  };
}

TEST_F(Fades, LevelsFollowThePosition) {
  const struct {
    int duration, pos, in, out;
  } cases[] = {{1000, 0, 0, 256},
               {1000, 250, 64, 192},
               {1000, 333, 85, 170},
               {1000, 1000, 256, 0},
               {2000000000, 1500000000, 192, 64}};
  for (const auto& [duration, pos, in, out] : cases) {
    const Settings settings{{"duration", to_string(duration)}};
    ExpectMatches("fadein", settings, PlainAlphaFade(std::min(in, 255)), pos);
    ExpectMatches("fadeout", settings, PlainAlphaFade(std::min(out, 255)), pos);
    ExpectMatches("directfadein", settings, PlainColorFade(in, {0}, {16, 128, 128}), pos);
    ExpectMatches("directfadeout", settings, PlainColorFade(out, {0}, {16, 128, 128}), pos);
  }
}

TEST_F(Fades, BlendWithTheColor) {
  ExpectMatches("directfadeout", {{"duration", "4"}, {"fadeout_color", "16711680"}},
                PlainColorFade(0, {0xFF0000}, {81, 90, 239}), 4);
  ExpectMatches("directfadein", {{"duration", "4"}, {"fadein_color", "-1"}},
                PlainColorFade(192, {0xFFFFFF}, {235, 128, 128}), 3);
}

TEST_F(Fades, LimitsHoldTheLevel) {
  const struct {
    const char *min, *max;
    int level;
  } cases[] = {{"200", "256", 200}, {"0", "30", 30},     {"200", "30", 200},
               {"100", "30", 30},   {"999", "999", 256}, {"0", "-1", 128}};
  for (const auto& [min, max, level] : cases) {
    ExpectMatches("fadeout", {{"duration", "2"}, {"FadeMin", min}, {"FadeMax", max}}, PlainAlphaFade(level),
                  1);
    ExpectMatches("directfadein", {{"duration", "2"}, {"fadein_min", min}, {"fadein_max", max}},
                  PlainColorFade(level, {0}, {16, 128, 128}), 1);
  }
}

TEST_F(Fades, NothingChangesOutsideTheDuration) {
  for (const char* name : {"fadein", "fadeout", "directfadein", "directfadeout"}) {
    for (const auto& [duration, pos] : {std::pair{"1000", 1001}, {"1000", -1}, {"0", 0}}) {
      ExpectMatches(
          name, {{"duration", duration}}, [](TestFrame&) {}, pos);
    }
  }
}

TEST_F(Fades, SmallestPositionTakesTheTimeStamp) {
  TestFrame frame = TestFrame::Flat({PixelFormatBGRA, {1, 1}}, {1, 2, 3, 255});
  frame.SetTime(250);
  Video("fadein", {{"duration", "1000"}})->ProcessInPlace(context.data(), kInt32Min, &frame);
  EXPECT_EQ(frame.PixelAt(0, 0), Pixel::Of(1, 2, 3, 63));
}

TEST_F(Fades, NamesAndDefaults) {
  EXPECT_STREQ(Video("directfadein")->GetName(), "fadein");
  EXPECT_STREQ(Video("directfadeout")->GetName(), "fadeout");
  EXPECT_STREQ(Video("fadeout")->GetProperty("FadeMax", nullptr), "255");
  EXPECT_STREQ(Video("directfadeout")->GetProperty("fadeout_max", nullptr), "256");
}

}  // namespace
}  // namespace Zolvand::Testing
