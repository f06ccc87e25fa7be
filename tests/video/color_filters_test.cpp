#include <cstdlib>
#include <string>
#include <utility>

#include "tests/support/effect_test.h"
#include "tests/support/plain.h"

namespace Zolvand::Testing {
namespace {

using ColorFilters = EffectTest;
using std::to_string;

constexpr Shape kOnePixel{PixelFormatBGRA, {1, 1}};

void FillChromaWithPadding(TestFrame& frame, uint8_t u, uint8_t v) {
  for (const auto& [index, value] : {std::pair{1, u}, {2, v}}) {
    const PlaneRecord& plane = frame.PlaneAt(index);
    if (plane.lineBytes > 0) std::fill_n(plane.data, plane.rows * plane.stride, value);
  }
}

TEST_F(ColorFilters, Gray) {
  ExpectMatches("gray", {}, [](TestFrame& frame) {
    if (!IsBgra(frame)) return FillChromaWithPadding(frame, 127, 127);
    ForEachPixel(frame, [](auto& b, auto& g, auto& r, auto&) { b = g = r = (b + g + r) / 3; });
  });
}

TEST_F(ColorFilters, AgedFilm) {
  ExpectMatches("aged_film", {}, [](TestFrame& frame) {
    if (!IsBgra(frame)) return FillChromaWithPadding(frame, 117, 136);
    ForEachPixel(frame, [](auto& b, auto& g, auto& r, auto&) {
      r = std::max((b + g + r) / 3, 35);
      g = r - 15;
      b = r - 35;
    });
  });
}

TEST_F(ColorFilters, FlipColor) {
  ExpectMatches("flip_color", {}, [](TestFrame& frame) {
    if (IsBgra(frame)) return ForEachPixel(frame, [](auto& b, auto&, auto& r, auto&) { std::swap(b, r); });
    ForEachPosition(frame.Samples(1).Extent(),
                    [&](int x, int y) { std::swap(frame.At(1, x, y), frame.At(2, x, y)); });
  });
}

TEST_F(ColorFilters, Invert) {
  ExpectMatches("invert", {}, [](TestFrame& frame) {
    if (IsBgra(frame))
      return ForEachPixel(frame, [](auto& b, auto& g, auto& r, auto&) { b = ~b, g = ~g, r = ~r; });
    for (int plane = 0; plane < 3; ++plane)
      ForEachSample(frame, plane, [](auto& sample) { sample = 255 - sample; });
  });
}

void PlainAdjust(TestFrame& frame, double brightness, double contrast, double saturation) {
  const int c = static_cast<int>((contrast / 100 + 1) * 256);
  const int s = static_cast<int>((saturation + 100) * 5.12);
  const auto stretch = [](uint8_t& value, int pivot, int factor, double offset) {
    value = Clamp(((value - pivot) * factor >> 8) + static_cast<int>(offset) + pivot);
  };
  if (IsBgra(frame)) {
    return ForEachPixel(frame, [&](auto& b, auto& g, auto& r, auto&) {
      for (uint8_t* channel : {&b, &g, &r}) stretch(*channel, 127, c, brightness * 255 / 100);
      const int average = (b + g + r) / 3;
      for (uint8_t* channel : {&b, &g, &r}) stretch(*channel, average, saturation == 0 ? 256 : s, 0);
    });
  }
  ForEachSample(frame, 0, [&](auto& luma) { stretch(luma, 127, c, brightness * 1.27); });
  if (saturation == 0) return;
  for (const int plane : {1, 2})
    ForEachSample(frame, plane, [&](auto& chroma) { stretch(chroma, 127, s, 0); });
}

TEST_F(ColorFilters, BrightnessContrast) {
  const std::array<double, 3> cases[] = {{0, 0, 0},    {100, 0, 0},     {-33.5, 49.8, 0}, {0, -100, 0},
                                         {0, 0, -100}, {0, 0, 99.9},    {0, 0, -50},      {100, 100, 100},
                                         {12, -7, 31}, {-150, 150, 1e9}};
  for (const auto& values : cases) {
    const auto held = [&](int index) { return std::clamp(values[index], -100.0, 100.0); };
    ExpectMatches("brightness_contrast",
                  {{"brightness", to_string(values[0])},
                   {"contrast", to_string(values[1])},
                   {"saturation", to_string(values[2])}},
                  [&](TestFrame& frame) { PlainAdjust(frame, held(0), held(1), held(2)); });
  }
}

auto PlainPopStyle(int threshold, uint32_t color, Yuv yuv) {
  return [=](TestFrame& frame) {
    ForEachPosition(SizeOf(frame), [&](int x, int y) {
      if (IsBgra(frame)) {
        Pixel& pixel = frame.PixelAt(x, y);
        pixel.word = (pixel.word & 0xFF000000) | (pixel.G() > threshold ? color : 0);
        return;
      }
      const Yuv paint = frame.At(0, x, y) > threshold ? yuv : Yuv{16, 128, 128};
      frame.At(0, x, y) = paint.y;
      for (const int plane : {1, 2}) {
        if (uint8_t* chroma = ChromaAt(frame, plane, x, y)) *chroma = paint[plane];
      }
    });
  };
}

TEST_F(ColorFilters, PopStyle) {
  ExpectMatches("popstyle", {}, PlainPopStyle(128, 0xFFAFD1, {190, 131, 160}));
  ExpectMatches("popstyle", {{"popstyle_threshold", "60"}, {"popstyle_color", "16711680"}},
                PlainPopStyle(60, 0xFF0000, {81, 90, 239}));
  ExpectMatches("popstyle", {{"popstyle_color", "16777215"}}, PlainPopStyle(128, 0xFFFFFF, {235, 128, 128}));
  for (const char* off : {"0", "256", "-1"})
    ExpectMatches("popstyle", {{"popstyle_threshold", off}}, [](TestFrame&) {});
}

TEST_F(ColorFilters, TransparencyWrapsAboveFull) {
  for (const int percent : {0, 50, 100, 333, 70000, -1}) {
    const uint32_t factor = percent == 0 ? 256 : static_cast<uint32_t>(percent) * 256 / 100;
    ExpectMatches("transparency", {{"transparency_scale", to_string(percent)}}, [&](TestFrame& frame) {
      const auto scale = [&](uint8_t& alpha) { alpha = alpha * factor >> 8; };
      if (IsBgra(frame)) return ForEachPixel(frame, [&](auto&, auto&, auto&, auto& a) { scale(a); });
      ForEachSample(frame, 3, scale);
    });
  }
}

TEST_F(ColorFilters, ColorKeyComparesEachChannel) {
  for (const int scope : {-1, 0, 100, 170, 2147483647}) {
    const auto near = [&](int value, int key) { return std::abs(value - key) <= scope; };
    ExpectMatches("colorfilter", {{"filter_color", "16711680"}, {"filter_scope", to_string(scope)}},
                  [&](TestFrame& frame) {
                    if (IsBgra(frame)) {
                      return ForEachPixel(frame, [&](int b, int g, int r, auto& a) {
                        a = near(b, 0) && near(g, 0) && near(r, 255) ? 0 : a;
                      });
                    }
                    ForEachPosition(frame.Samples(3).Extent(), [&](int x, int y) {
                      const uint8_t* u = NearestChroma(frame, 1, x, y);
                      const uint8_t* v = NearestChroma(frame, 2, x, y);
                      if (near(frame.At(0, x, y), 81) && (!u || (near(*u, 90) && near(*v, 239))))
                        frame.At(3, x, y) = 0;
                    });
                  });
  }
}

TEST_F(ColorFilters, KeyingGreenKeepsBlueAndBlack) {
  const auto key = Video("colorfilter", {{"filter_color", "65280"}, {"filter_scope", "10"}});
  const auto alphaOf = [&](uint8_t b, uint8_t g, uint8_t r) {
    return Processed(*key, TestFrame::Flat(kOnePixel, {b, g, r, 255})).PixelAt(0, 0).A();
  };
  EXPECT_EQ(alphaOf(10, 245, 10), 0);
  EXPECT_EQ(alphaOf(11, 255, 0), 255);
  EXPECT_EQ(alphaOf(255, 0, 0), 255);
  EXPECT_EQ(alphaOf(0, 0, 0), 255);
}

TEST_F(ColorFilters, OtherFormatsPassUnchanged) {
  const auto invert = Video("invert");
  for (const PixelFormat format : KnownFormats()) {
    if (std::ranges::count(kFilterFormats, format) != 0) continue;
    const TestFrame frame = TestFrame::Random({format, {16, 8}});
    EXPECT_TRUE(SameFrames(Processed(*invert, frame), frame));
  }
  EXPECT_TRUE(NoError());
}

}  // namespace
}  // namespace Zolvand::Testing
