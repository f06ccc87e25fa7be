/*
 * Checks the quarter-turn effect byte by byte against a slow turn written pixel by pixel.
 * PlainTurn paints the expected picture over a copy of the input, and the tests compare that copy
 * with what the effect returns. Formats other than YUV420P and BGRA are expected to match a detour
 * through YUV420P. The reported placement and the failure messages are compared with literal
 * values instead.
 */
#include <string>

#include "tests/support/effect_test.h"
#include "tests/support/plain.h"
#include "tests/support/test_platform.h"
#include "zolvand/rotation.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;

class QuarterTurn : public EffectTest {
 protected:
  Owned<IVideoProc> Rotation(int direction) {
    return Video("EffectNameRotate90X", {{"Rotate90XDerection", std::to_string(direction)}});
  }
};

void PlainTurn(TestFrame& frame, int direction) {
  const auto [w, h] = SizeOf(frame);
  const double ratio = static_cast<double>(std::min(w, h)) / std::max(w, h);
  const int turnedWidth = static_cast<int>(h * ratio) / 2 * 2;
  const int turnedHeight = static_cast<int>(w * ratio) / 2 * 2;
  // Scaling comes before turning, so the two sides are swapped here: a row of the scaled picture
  // becomes a column of the result.
  const auto scaled = Converted(frame, frame.GetPixelFormat(), {turnedHeight, turnedWidth});
  for (int i = 0; i < frame.GetPlaneCount(); ++i)
    Fill(WithPadding(frame.Samples(i)), IsBgra(frame) ? 0 : i == 0 ? 16 : 128);

  const bool valid = direction == 1 || direction == 2;
  // Rows of a bottom-up frame run the other way, which exchanges left and right.
  const bool left = (direction == 1) == frame.IsTopDown();
  ForEachPosition({turnedWidth, turnedHeight}, [&](int x, int y) {
    // Counting down starts one past the end, hence the limit. In a right turn to width 460, x = 0
    // and x = 1 both read row 459, and row 0 is not read.
    const int row = std::min(left ? x : turnedWidth - x, turnedWidth - 1);
    const int column = std::min(left ? turnedHeight - y : y, turnedHeight - 1);
    // The source position must be taken before this shift, because it counts from the corner of
    // the turned picture and not of the frame.
    x += SizeOf(frame).width / 2 - turnedWidth / 2;
    y += SizeOf(frame).height / 2 - turnedHeight / 2;
    for (int i = 0; i < 3; ++i) {
      const int step = i == 0 ? 1 : 2;
      if (IsBgra(frame)) {
        frame.At(0, 4 * x + i, y) = valid ? scaled->At(0, 4 * column + i, row) : 0;
      } else {
        // An invalid direction writes 0 to chroma too, so the rectangle differs from the 16 and
        // 128 around it.
        frame.At(i, x / step, y / step) = valid ? scaled->At(i, column / step, row / step) : 0;
      }
    }
  });
}

// One effect serves every shape in turn. The sizes give odd and even offsets along both axes.
TEST_F(QuarterTurn, MatchesThePlainTurn) {
  constexpr Size kSizes[] = {{1, 1},   {2, 2},   {6, 4},   {4, 6},   {33, 33}, {48, 36}, {50, 37},
                             {52, 40}, {36, 48}, {37, 50}, {40, 52}, {71, 19}, {86, 70}};
  for (const int value : {1, 2, 4, 5, 3, -1}) {
    // The effect is expected to take its setting modulo 3: 4 and 5 act as 1 and 2, while 3 gives 0
    // and -1 stays -1, both invalid.
    const int direction = value % 3;
    const auto effect = Rotation(value);
    for (const Size size : kSizes) {
      for (const bool topDown : {true, false}) {
        for (const PixelFormat format : {PixelFormatYUV420P, PixelFormatBGRA}) {
          const TestFrame input = TestFrame::Random({format, size, size.width % 3, topDown});
          TestFrame expected = input;
          PlainTurn(expected, direction);
          ASSERT_TRUE(SameFrames(Processed(*effect, input), expected)) << "direction " << value;
          ASSERT_TRUE(direction > 0
                          ? NoError()
                          : Recorded(ErrFailed, "rotate direction invalid, val" + std::to_string(direction)));
        }
      }
    }
  }
}

TEST_F(QuarterTurn, OtherFormatsGoThroughYuv420) {
  constexpr Size kSize{24, 16};
  const auto effect = Video("EffectNameRotate90X");  // turns left until it is told otherwise
  EXPECT_STREQ(effect->GetProperty("Rotate90XDerection", nullptr), "0");
  for (const PixelFormat format : {PixelFormatYUV422P, PixelFormatRGB24}) {
    TestFrame input = TestFrame::Random({format, kSize, 1});
    const auto yuv = Converted(input, PixelFormatYUV420P, kSize);
    PlainTurn(*yuv, 1);
    TestFrame expected = input;
    CopyPlanes(expected, *Converted(*yuv, format, kSize));
    EXPECT_TRUE(SameFrames(Processed(*effect, input), expected));
  }
}

TEST_F(QuarterTurn, ReportsThePlacement) {
  const auto effect = Rotation(1);
  auto* properties = static_cast<IZolvanProperty*>(effect->QueryInterface("EffectInterfaceNameProp"));
  ASSERT_TRUE(properties);
  const auto placement = [&] {
    std::vector<int32_t> values;
    for (const std::string name : {"X", "Y", "W", "H"})
      values.push_back(properties->GetProperty(("EffectRotate90XOff" + name).c_str()).low);
    return values;
  };
  EXPECT_THAT(placement(), ElementsAre(0, 0, 0, 0));

  // Filling with 0xFF makes a byte the effect leaves unwritten show up. Width and height arrive
  // low byte first: 460 is 204 + 1 x 256 and 576 is 64 + 2 x 256. The left offset is 720 / 2 - 460
  // / 2 = 130.
  context.fill(0xFF);
  Processed(*effect, TestFrame({PixelFormatBGRA, {720, 576}}));
  EXPECT_THAT(placement(), ElementsAre(130, 0, 460, 576));
  EXPECT_THAT(context, ElementsAre(130, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 460 % 256, 1, 576 % 256, 2));

  Processed(*effect, TestFrame({PixelFormatYUV420P, {576, 720}}));
  EXPECT_THAT(placement(), ElementsAre(0, 130, 576, 460));

  EXPECT_FALSE(properties->SetProperty("EffectRotate90XOffX", {5}));
  EXPECT_EQ(properties->GetProperty("size").low, 0);
  EXPECT_TRUE(Recorded(ErrFailed, "rotate get prop error:size", "Rotate90X"));
}

TEST_F(QuarterTurn, Failures) {
  const auto effect = Rotation(1);
  EXPECT_FALSE(effect->QueryInterface("IVideoProc"));
  EXPECT_TRUE(Recorded(ErrFailed, "rotate 90 effect not support interface:IVideoProc", "Rotate90X"));

  TestFrame empty({PixelFormatBGRA, {0, 4}});
  EXPECT_TRUE(effect->ProcessFrame(context.data(), 0, &empty));
  EXPECT_TRUE(Recorded(ErrFailed, "rotate image effect find input image w/h is 0", "Rotate90X"));

  rig.failing = {Call::CreateConverter};
  const TestFrame bgra = TestFrame::Random({PixelFormatBGRA, {8, 6}});
  EXPECT_TRUE(SameFrames(Processed(*effect, bgra), bgra));
  EXPECT_TRUE(Recorded(ErrBadPointer, "Bad pointer", "Rotate90X"));

  // Both frames come back unchanged, but unlike the BGRA one this leaves no error.
  const TestFrame other = TestFrame::Random({PixelFormatYUV422P, {8, 6}});
  EXPECT_TRUE(SameFrames(Processed(*effect, other), other));
  EXPECT_TRUE(NoError());
}

}  // namespace
}  // namespace Zolvand::Testing
