// The image converter and the margins object.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/plain.h"
#include "tests/support/test_frame.h"
#include "zolvand/platform.h"

namespace Zolvand::Testing {
namespace {

using Values = std::array<uint8_t, 4>;

// As a target, the empty size means that a frame keeps the size it came with.
constexpr Size kOwnSize{};
// Odd and tiny sizes leave chroma blocks and packed groups incomplete at the right and lower
// edges.
constexpr Size kAwkwardSizes[] = {{1, 1}, {2, 1}, {1, 5}, {3, 3}, {7, 2}, {17, 9}, {33, 34}};

// The result is empty when the target is refused, so tests can check it as a condition.
Owned<IImageConverter> ConverterTo(PixelFormat format, Size size = kOwnSize,
                                   ScaleMode mode = ScaleModeSmooth) {
  return Owned<IImageConverter>(CreateImageConverterEx(format, size.width, size.height, mode));
}

// Converted destroys its converter on return, so what this gives back must not depend on the
// converter's frame.
TestFrame Result(IRawVideoFrame* frame) {
  if (!frame) throw std::runtime_error("the platform gave no frame");
  return TestFrame::Of(*frame);
}

TestFrame Converted(TestFrame frame, PixelFormat format, Size size = kOwnSize,
                    ScaleMode mode = ScaleModeSmooth) {
  return Result(ConverterTo(format, size, mode)->Convert(&frame));
}

// The largest difference between the samples of two frames of one shape.
int Distance(TestFrame a, TestFrame b) {
  // Samples differ by at most 255, so 256 fails any tolerance when the shapes do not match.
  if (a.GetPixelFormat() != b.GetPixelFormat() || SizeOf(a) != SizeOf(b)) return 256;
  int distance = 0;
  for (int plane = 0; plane < a.GetPlaneCount(); ++plane) {
    ForEachPosition(a.Samples(plane).Extent(), [&](int x, int y) {
      distance = std::max(distance, std::abs(a.At(plane, x, y) - b.At(plane, x, y)));
    });
  }
  return distance;
}

TestFrame Bgra(Size size, Values values) { return TestFrame::Flat({PixelFormatBGRA, size}, values); }

// The formats that serve as both source and target in the tests below. Paletted frames are left
// out here and appear among the refused frames instead.
std::vector<PixelFormat> ServedFormats() {
  std::vector<PixelFormat> formats = KnownFormats();
  std::erase(formats, PixelFormatPal8);
  std::erase(formats, PixelFormatUYYVYY411);
  return formats;
}

bool IsMonochrome(PixelFormat format) {
  return format == PixelFormatMonoWhite || format == PixelFormatMonoBlack;
}

TEST(ImageConverter, RefusesImpossibleTargetsAndFrames) {
  // A single zero is refused, although two zeros mean the frame's own size. 16385 x 16384 is one
  // column more than the largest size accepted below, and 65536 x 65536 would wrap to 0 in 32
  // bits.
  for (const Size size : {Size{-1, 4}, {4, -1}, {-4, -4}, {0, 4}, {4, 0}, {16385, 16384}, {65536, 65536}}) {
    EXPECT_FALSE(ConverterTo(PixelFormatBGRA, size)) << size.width << "x" << size.height;
  }
  for (const int code : {-1, 11, 15, 18, 26, 300}) EXPECT_FALSE(ConverterTo(PixelFormat{code})) << code;
  EXPECT_TRUE(ConverterTo(PixelFormatBGRA, {16384, 16384}));

  const auto converter = ConverterTo(PixelFormatBGRA);
  TestFrame paletted({PixelFormatPal8, {4, 4}});
  TestFrame empty({PixelFormatYUV420P, {0, 0}});
  CRawVideoFrame withoutPixels(false, PixelFormatYUV420P, 4, 4, true);
  for (IRawVideoFrame* frame :
       std::initializer_list<IRawVideoFrame*>{nullptr, &paletted, &empty, &withoutPixels}) {
    // One converter takes all these frames in turn, and each must give null.
    EXPECT_EQ(converter->Convert(frame), nullptr);
  }
}

TEST(ImageConverter, UsesBt601StudioRangeForEveryYuvCode) {
  // Pairs of one colour as B, G, R, A and as Y, U, V, A. White has a luma of 235, not 255, which
  // is the studio range.
  const std::pair<Values, Values> kColors[] = {{{0, 0, 255, 255}, {81, 90, 240, 255}},
                                               {{0, 255, 0, 255}, {145, 54, 34, 255}},
                                               {{255, 0, 0, 255}, {41, 240, 110, 255}},
                                               {{255, 255, 255, 255}, {235, 128, 128, 255}}};
  for (const int code : {0, 4, 5, 6, 7, 12, 13, 14, 33, 35, 72, 74, 299}) {
    for (const auto& [bgra, yuva] : kColors) {
      for (const Size size : {Size{4, 4}, {5, 7}, {43, 21}}) {
        const Shape shape{PixelFormat{code}, size};
        const TestFrame yuv = TestFrame::Flat(shape, yuva);
        EXPECT_LE(Distance(Converted(Bgra(size, bgra), shape.format), yuv), 1) << shape;
        // The way back is allowed more error because the YUV values are already rounded: 81, 90,
        // 240 returns a red of about 254 instead of 255.
        EXPECT_LE(Distance(Converted(yuv, PixelFormatBGRA), Bgra(size, bgra)), 3) << shape;
        EXPECT_LE(Distance(Converted(yuv, PixelFormatBGRA, {31, 9}), Bgra({31, 9}, bgra)), 3) << shape;
      }
    }
  }
}

TEST(ImageConverter, MapsThePackedCodesToTheirByteOrders) {
  // The bytes expected at the start of a row of pure red. In the 16-bit codes red fills five bits:
  // 31 << 11 is 0xF800 and 31 << 10 is 0x7C00, stored with either byte first, while 0x001F has red
  // in the lowest bits.
  const std::pair<int, std::vector<uint8_t>> kRed[] = {
      {1, {81, 90, 81, 240}}, {17, {90, 81, 240, 81}}, {2, {255, 0, 0}},       {3, {0, 0, 255}},
      {27, {255, 255, 0, 0}}, {28, {255, 0, 0, 255}},  {29, {255, 0, 0, 255}}, {43, {0xF8, 0}},
      {44, {0, 0xF8}},        {45, {0x7C, 0}},         {46, {0, 0x7C}},        {47, {0, 0x1F}},
      {48, {0x1F, 0}},        {49, {0, 0x1F}},         {50, {0x1F, 0}}};
  for (const auto& [code, bytes] : kRed) {
    TestFrame frame = Converted(Bgra({8, 4}, {0, 0, 255, 255}), PixelFormat{code});
    // Row 1 is read rather than row 0, so the start of a row must be right as well.
    for (int x = 0; x < std::ssize(bytes); ++x) EXPECT_NEAR(frame.At(0, x, 1), bytes[x], 1) << code;
  }
}

TEST(ImageConverter, KeepsOpaqueBlackExactThroughEveryFormatAndSize) {
  constexpr Values kBlack{0, 0, 0, 255};
  for (const PixelFormat format : ServedFormats()) {
    for (const Size size : kAwkwardSizes) {
      if (IsMonochrome(format) && size.width < 8) continue;  // such a frame has no bytes
      // Black is scaled on the way in, and must equal black converted at the final size without
      // scaling.
      const TestFrame black = Converted(Bgra({20, 12}, kBlack), format, size);
      EXPECT_EQ(Distance(black, Converted(Bgra(size, kBlack), format)), 0) << Shape{format, size};
      // No tolerance here: black must come back as exactly 0 and alpha as 255 in both modes,
      // whether the size stays, shrinks to one pixel or grows, even from formats that store no
      // alpha.
      for (const ScaleMode mode : {ScaleModeFast, ScaleModeSmooth}) {
        for (const Size to : {size, Size{1, 1}, Size{45, 23}}) {
          const Shape yuva{PixelFormatYUVA420P, to};
          EXPECT_EQ(Distance(Converted(black, PixelFormatBGRA, to, mode), Bgra(to, kBlack)), 0)
              << Shape{format, size} << " to BGRA " << to.width;
          EXPECT_EQ(
              Distance(Converted(black, yuva.format, to, mode), TestFrame::Flat(yuva, {16, 128, 128, 255})),
              0)
              << Shape{format, size} << " to " << yuva;
        }
      }
    }
  }
}

TEST(ImageConverter, KeepsFlatColoursExactAtEveryRatioOfHeights) {
  for (const PixelFormat format : {PixelFormatYUVA420P, PixelFormatYUV410P, PixelFormatBGRA}) {
    const auto flat = [&](Size size) { return TestFrame::Flat({format, size}, {16, 128, 0, 255}); };
    // From 101 rows this covers shrinking and enlarging. If the weights of a row did not add up to
    // exactly one, a flat value would drift by a step at some height; 0 and 255 are included as
    // the ends of the range.
    for (int32_t height = 4; height < 160; ++height) {
      EXPECT_EQ(Distance(Converted(flat({48, 101}), format, {36, height}), flat({36, height})), 0)
          << Shape{format, {36, height}};
    }
  }
}

// The sanitizer build sees any access outside the unpadded planes.
TEST(ImageConverter, FollowsChangesBetweenAllFormatsAndAwkwardSizes) {
  for (const PixelFormat to : ServedFormats()) {
    for (const Size target : {kOwnSize, Size{13, 7}}) {
      // The converter is kept while the source format and size change. Each result is compared
      // with that of a fresh converter, so anything left over from the previous frame would show.
      const auto converter = ConverterTo(to, target);
      for (const PixelFormat from : ServedFormats()) {
        for (const Size size : {Size{35, 3}, {9, 1}}) {
          TestFrame frame = TestFrame::Random({from, size});
          TestFrame result = Result(converter->Convert(&frame));
          ASSERT_TRUE(SizeOf(result) == (target.Empty() ? size : target));
          ASSERT_EQ(Distance(result, Converted(frame, to, target)), 0) << Shape{from, size} << " to " << to;
        }
      }
    }
  }
}

TEST(ImageConverter, TakesTheNearestChromaForAnOddLastColumnAndRow) {
  for (const Size size : {Size{720, 405}, {19, 7}, {3, 3}}) {
    TestFrame yuv = TestFrame::Random({PixelFormatYUV420P, size});
    // Brings the samples into 64 to 191, away from both ends of the range.
    for (int plane = 0; plane < 3; ++plane)
      ForEachSample(yuv, plane, [](uint8_t& value) { value = 64 + value / 2; });
    TestFrame expected({PixelFormatBGRA, size});
    ForEachPosition(size, [&](int x, int y) {
      // The studio range is stretched to the full one: 1.1644 * (235 - 16) is 255. Odd sizes
      // matter because the last column and row have a chroma sample that covers fewer pixels than
      // the others.
      const double luma = 1.1644 * (yuv.At(0, x, y) - 16);
      const double u = *NearestChroma(yuv, 1, x, y) - 128;
      const double v = *NearestChroma(yuv, 2, x, y) - 128;
      expected.PixelAt(x, y) =
          Pixel::Of(Clamp(std::lround(luma + 2.0172 * u)), Clamp(std::lround(luma - 0.3918 * u - 0.8130 * v)),
                    Clamp(std::lround(luma + 1.5960 * v)), 255);
    });
    EXPECT_LE(Distance(Converted(yuv, PixelFormatBGRA), expected), 3) << size.width;
  }
}

TEST(ImageConverter, KeepsAColourInsideItsChromaBlock) {
  constexpr Size kSize{21, 405};
  TestFrame caption = Bgra(kSize, {0, 0, 0, 0});
  // The square starts at even coordinates, so it fills exactly one chroma block, at 18 / 2 = 9 and
  // 402 / 2 = 201. Red must not leak into the neighbouring blocks. The background has alpha 0 but
  // still becomes ordinary black.
  Fill(PixelsOf(caption).Part({18, 402, 2, 2}), Pixel::Of(0, 0, 255, 255));
  TestFrame expected = TestFrame::Flat({PixelFormatYUV420P, kSize}, {16, 128, 128});
  Fill(expected.Samples(0).Part({18, 402, 2, 2}), 81);
  expected.At(1, 9, 201) = 90;
  expected.At(2, 9, 201) = 240;
  EXPECT_EQ(Converted(caption, PixelFormatYUV420P).DifferenceFrom(expected), "");
}

TEST(ImageConverter, ScalesEachChannelOfARampInPlace) {
  // Values are taken at pixel centres, so a ramp scaled correctly equals one drawn at the new
  // size. The middle column gives 200 * 50.5 / 101 = 100 at width 101 and 200 * 25.5 / 51 = 100 at
  // width 51. Each channel has its own course, so swapped channels would show.
  const auto ramp = [](Size size) {
    TestFrame frame({PixelFormatBGRA, size});
    ForEachPosition(size, [&](int x, int y) {
      const auto across = std::lround(200 * (x + 0.5) / size.width);
      const auto down = std::lround(200 * (y + 0.5) / size.height);
      frame.PixelAt(x, y) = Pixel::Of(across, down, 77, 255 - across);
    });
    return frame;
  };
  for (const Size to : {Size{51, 45}, {203, 151}}) {
    EXPECT_LE(Distance(Converted(ramp({101, 75}), PixelFormatBGRA, to), ramp(to)), 1);
    const TestFrame rgb = Converted(ramp({101, 75}), PixelFormatRGB24);
    // The same check with three bytes per pixel, while the order of the channels is reversed
    // during scaling.
    EXPECT_LE(Distance(Converted(rgb, PixelFormatBGR24, to), Converted(ramp(to), PixelFormatBGR24)), 1);
  }
}

TEST(ImageConverter, ResultKeepsTimeAndRowOrderAndItsCloneOutlivesIt) {
  auto converter = ConverterTo(PixelFormatYUVJ420P);
  for (const bool topDown : {true, false}) {
    TestFrame frame = TestFrame::Random({PixelFormatYUVJ420P, {7, 5}, 3, topDown});
    frame.SetTime(1234);
    IRawVideoFrame* result = converter->Convert(&frame);
    // Even when neither format nor size changes, the converter must return a frame of its own.
    ASSERT_NE(result, &frame);
    result->Release();
    // The result is fed back into the converter that made it. Its clone is examined after that
    // converter has been replaced, so it must hold its own pixels, time and row order.
    const Owned<IRawVideoFrame> clone(converter->Convert(result)->Clone());
    converter = ConverterTo(PixelFormatYUVJ420P);
    EXPECT_EQ(clone->GetTime(), 1234);
    EXPECT_EQ(clone->IsTopDown(), topDown);
    EXPECT_EQ(Distance(Result(clone.get()), frame), 0);
  }
}

// The margins object and the copy of the picture are gone when this returns, so the new frame must
// stand without them. The result is empty when the margins are refused.
Owned<IRawVideoFrame> WithMargins(TestFrame frame, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const Owned<IRawVideoFrameCropPan> margins(CreateRawVideoFrameCropPan());
  margins->SetPadLeft(left);
  margins->SetPadTop(top);
  margins->SetPadRight(right);
  margins->SetPadBottom(bottom);
  return Owned<IRawVideoFrame>(margins->Apply(&frame));
}

TEST(Margins, SurroundThePictureWithOpaqueBlackInEitherRowOrder) {
  for (const PixelFormat format : ServedFormats()) {
    for (const bool topDown : {true, false}) {
      TestFrame picture = TestFrame::Random({format, {16, 8}, 1, topDown});
      // 8 + 16 + 16 columns and 4 + 8 + 12 rows make 40 x 24. The offsets are multiples of 8
      // columns and 4 rows, so the picture starts on whole bytes and whole chroma blocks.
      TestFrame expected = Converted(Bgra({40, 24}, {0, 0, 0, 255}), format);
      for (int plane = 0; plane < picture.GetPlaneCount(); ++plane) {
        const PlaneSampling& sampling = picture.PlaneAt(plane);
        // Rows are compared as they are stored. A frame that runs from the bottom up begins with
        // the lower margin, so its picture starts at row 12 instead of 4. The 1000 exceeds any
        // plane here and leaves the amount to the planes themselves.
        const Rect place{sampling.BytesFor(8), sampling.RowsFor(topDown ? 4 : 12), 1000, 1000};
        Copy(expected.Samples(plane).Part(place), picture.Samples(plane));
      }
      const Owned<IRawVideoFrame> result = WithMargins(picture, 8, 4, 16, 12);
      EXPECT_EQ(Distance(Result(result.get()), expected), 0) << format;
      EXPECT_EQ(result->IsTopDown(), topDown);
    }
  }
}

TEST(Margins, GiveAnOddLastRowItsColour) {
  const TestFrame red = TestFrame::Flat({PixelFormatYUV420P, {4, 3}}, {81, 90, 240});
  TestFrame expected = TestFrame::Flat({PixelFormatYUV420P, {4, 9}}, {16, 128, 128});
  Fill(expected.Samples(0).Part({0, 2, 4, 3}), 81);
  // Three rows of picture need two rows of chroma, which start at row 1 below the two rows of
  // margin. The second also covers the first black row underneath, yet must keep the full red.
  Fill(expected.Samples(1).Part({0, 1, 2, 2}), 90);
  Fill(expected.Samples(2).Part({0, 1, 2, 2}), 240);
  EXPECT_EQ(Distance(Result(WithMargins(red, 0, 2, 0, 4).get()), expected), 0);
}

TEST(Margins, TakeAnyOddSizeButNoNegativeOrEnormousMargin) {
  for (const PixelFormat format : ServedFormats()) {
    for (const Size size : kAwkwardSizes) {
      // An odd left and top margin puts the picture out of step with the chroma blocks; only the
      // resulting size is checked here.
      const Owned<IRawVideoFrame> result = WithMargins(TestFrame::Random({format, size}), 3, 1, 0, 0);
      EXPECT_TRUE(result && SizeOf(*result) == (Size{size.width + 3, size.height + 1}))
          << Shape{format, size};
    }
  }
  // The negative margin is refused although the total height would still be positive.
  EXPECT_FALSE(WithMargins(Bgra({4, 4}, {}), 0, -1, 0, 3));
  // 4 + 2 * INT32_MAX is 2 more than 2^32, so a width added up in 32 bits would wrap to a
  // harmless-looking 2.
  EXPECT_FALSE(WithMargins(Bgra({4, 4}, {}), INT32_MAX, 0, INT32_MAX, 0));
}

}  // namespace
}  // namespace Zolvand::Testing
