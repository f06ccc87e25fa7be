/*
 * Checks the two stereo effects against plain formulas. The composer joins a left and a right
 * view, which are either two windows cut from one frame or the frame and its attached second view,
 * and the anaglyph effect shifts colour channels sideways. ExpectMatchesThrough runs an effect
 * over sizes, formats and CPU settings, and does by conversion what the effect has to do for
 * formats it cannot handle directly. Further tests cover attributes, unknown settings and failing
 * converters.
 */
#include <string>

#include "tests/support/effect_test.h"
#include "tests/support/plain.h"
#include "tests/support/test_platform.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;

// Width 230 matters for the anaglyph: at its default depth the shift needs a width of at least
// 160, so the narrower sizes come out unshifted there.
constexpr Size kSizes[] = {{1, 1}, {1, 4}, {2, 3}, {5, 4}, {16, 8}, {71, 19}, {230, 5}};
constexpr PixelFormat kFormats[] = {PixelFormatYUV420P, PixelFormatBGRA, PixelFormatYUV422P,
                                    PixelFormatRGB24};
constexpr const char* kModes[] = {"RedBlue", "LeftRight", "TopDown"};

class Stereo : public EffectTest {
 protected:
  Owned<IVideoProc> Composer(const std::string& mode, int depth = 20) {
    return Video("EffectName3DRenderEffect", {{"EffectPropName3DRenderName", "EffectPropName" + mode},
                                              {"EffectPropName3DDepth", std::to_string(depth)}});
  }

  // One effect serves every size and format in turn. `plain` gets 4:2:0 or BGRA, and other formats as
  // `working`.
  void ExpectMatchesThrough(PixelFormat working, IVideoProc& effect,
                            const std::function<void(TestFrame&)>& plain) {
    for (const Size size : kSizes) {
      for (const PixelFormat format : kFormats) {
        const TestFrame input = TestFrame::Random({format, size, size.width % 3}, size.width);
        TestFrame expected = input;
        const bool direct = format == PixelFormatYUV420P || format == PixelFormatBGRA;
        // The expected picture makes the same round trip as the effect, so conversion losses
        // appear on both sides and the comparison can be exact.
        const auto work = Converted(expected, direct ? format : working, size);
        plain(*work);
        CopyPlanes(expected, *Converted(*work, format, size));
        // The expected picture is computed once, so the effect must give the same bytes under
        // every CPU setting.
        for (const int32_t features : kCpuSettings) {
          rig.UseCpu(features);
          ASSERT_TRUE(SameFrames(Processed(effect, input), expected));
        }
      }
    }
    EXPECT_TRUE(NoError());
  }
};

// Calls `visit(plane, x, y, size)` for each pixel or sample.
template <class Visit>
void ForEachElement(TestFrame& frame, Visit visit) {
  for (int plane = 0; plane < frame.GetPlaneCount(); ++plane) {
    // A BGRA pixel counts as one element of four bytes, so the size comes from the frame; in
    // planar formats each plane counts its own samples.
    const Size size = IsBgra(frame) ? SizeOf(frame) : frame.Samples(plane).Extent();
    ForEachPosition(size, [&](int x, int y) { visit(plane, x, y, size); });
  }
}

void CopyElement(TestFrame& dst, Point to, TestFrame& src, Point from, int plane) {
  const int bytes = IsBgra(dst) ? 4 : 1;
  std::copy_n(&src.At(plane, bytes * from.x, from.y), bytes, &dst.At(plane, bytes * to.x, to.y));
}

// Cuts a window of width - depth columns beginning at `start` and stretches it over the full width
// by repeating columns. For width 720 and depth 20 the ratio is 700 / 720, so column 719 reads
// 699, or 719 when the window starts at 20.
TestFrame PlainView(TestFrame& frame, int depth, int start) {
  const double ratio = static_cast<double>(SizeOf(frame).width - depth) / SizeOf(frame).width;
  TestFrame view = frame;
  ForEachElement(frame, [&](int plane, int x, int y, Size size) {
    // The start is given in luma columns or BGRA pixels; chroma planes have half as many and begin
    // at half of it.
    const int column = static_cast<int>(x * ratio) + (plane == 0 ? start : start / 2);
    CopyElement(view, {x, y}, frame, {std::min(column, size.width - 1), y}, plane);
  });
  return view;
}

void PlainRedBlue(TestFrame& out, TestFrame& left, TestFrame& right) {
  ForEachPosition(SizeOf(out), [&](int x, int y) {
    if (IsBgra(out)) {
      // Byte 2 is red and comes from the left view, while blue and green come from the right. The
      // fourth byte stays as it was in `out`.
      for (int c = 0; c < 3; ++c) out.At(0, 4 * x + c, y) = (c == 2 ? left : right).At(0, 4 * x + c, y);
      return;
    }
    const auto chroma = [&](TestFrame& view, int plane) {
      const uint8_t* sample = NearestChroma(view, plane, x, y);
      return sample ? *sample : 128;
    };
    // YUV goes through RGB and back in 8-bit fixed point. The constants gather the offsets and the
    // rounding: 298 x 16 + 409 x 128 - 128 = 56992, and 298 x 16 - 128 = 4640. Red uses the left
    // view's luma and chroma, green and blue the right view's.
    const int r = (298 * left.At(0, x, y) + 409 * chroma(left, 2) - 56992) >> 8;
    const int c = 298 * right.At(0, x, y) - 4640;
    const int g = (c - 100 * (chroma(right, 1) - 128) - 208 * (chroma(right, 2) - 128)) >> 8;
    const int b = (c + 516 * (chroma(right, 1) - 128)) >> 8;
    out.At(0, x, y) = Clamp(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
    // Chroma is taken from the pixel at even x and even y, and only where the plane has a sample
    // for it.
    if (x % 2 != 0 || y % 2 != 0 || !ChromaAt(out, 1, x, y)) return;
    *ChromaAt(out, 1, x, y) = Clamp(((112 * b - 74 * g - 38 * r + 128) >> 8) + 128);
    *ChromaAt(out, 2, x, y) = Clamp(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
  });
}

// Both views are passed by value because callers hand in the output frame as a view as well;
// painting must not change what is still to be read.
void PlainCompose(const std::string& mode, TestFrame& out, TestFrame left, TestFrame right) {
  if (mode == "RedBlue") return PlainRedBlue(out, left, right);
  ForEachElement(out, [&](int plane, int x, int y, Size size) {
    Point from{x, y};
    // This refers into `from`, so changing it moves the source position. The view has to be picked
    // before that happens, since the choice depends on the old value.
    int& along = mode == "LeftRight" ? from.x : from.y;
    const int half = (mode == "LeftRight" ? size.width : size.height) / 2;
    TestFrame& view = along < half ? left : right;
    // Every second column or row of a view is kept. With an odd width of 5 the half is 2, so
    // columns 0 and 1 show left columns 0 and 2, and columns 2 to 4 show right columns 0, 2 and 4.
    along = 2 * (along < half ? along : along - half);
    CopyElement(out, {x, y}, view, from, plane);
  });
}

TEST_F(Stereo, ComposesTwoWindowsOfTheFrame) {
  for (const char* mode : kModes) {
    for (const int depth : {-5, 0, 3, 20, 1000}) {
      SCOPED_TRACE(mode + (" " + std::to_string(depth)));
      ExpectMatchesThrough(PixelFormatYUV420P, *Composer(mode, depth), [&](TestFrame& frame) {
        // The depth is held between 0 and width - 1, so a window keeps at least one column.
        const int held = std::clamp(depth, 0, SizeOf(frame).width - 1);
        PlainCompose(mode, frame, PlainView(frame, held, 0), PlainView(frame, held, held));
      });
    }
  }
}

// Top and bottom keep whole rows of each view, so every column of the two windows shows.
TEST_F(Stereo, WindowsOfAWideFrame) {
  TestFrame frame({PixelFormatYUV420P, {720, 4}});
  // Each sample stores its own column number, so the output tells where it was read from.
  ForEachElement(frame, [&](int plane, int x, int y, Size) { frame.At(plane, x, y) = x % 256; });
  // The upper half is the left view: of four luma rows, row 0 is its first and row 2 the first of
  // the right view.
  TestFrame out = Processed(*Composer("TopDown"), frame);
  // The left window is columns 0 to 699 stretched over 720, the right one columns 20 to 719.
  EXPECT_EQ(out.At(0, 0, 0), 0);
  EXPECT_EQ(out.At(0, 719, 0), 699 % 256);
  EXPECT_EQ(out.At(0, 0, 2), 20);
  EXPECT_EQ(out.At(0, 719, 2), 719 % 256);
  // On chroma the right window starts 10 samples in.
  for (const int plane : {1, 2}) {
    EXPECT_EQ(out.At(plane, 359, 0), 349 % 256);
    EXPECT_EQ(out.At(plane, 0, 1), 10);
    EXPECT_EQ(out.At(plane, 359, 1), 359 % 256);
  }
}

TEST_F(Stereo, ComposesASecondViewOfAnyShape) {
  constexpr Size kSize{22, 10};
  for (const char* mode : kModes) {
    const auto effect = Composer(mode);
    for (const PixelFormat format : {PixelFormatYUV420P, PixelFormatBGRA, PixelFormatYUV422P}) {
      // The second view may differ from the frame in layout, format or size; it is expected to be
      // converted to the frame's size and working format.
      for (const Shape& shape : {Shape{format, kSize, 2}, {PixelFormatRGB24, kSize}, {format, {8, 6}}}) {
        TestFrame input = TestFrame::Random({format, kSize, 1});
        TestFrame second = TestFrame::Random(shape, 2);
        const PixelFormat working = IsBgra(input) ? format : PixelFormatYUV420P;
        const auto work = Converted(input, working, kSize);
        // With a second view attached no windows are cut: the whole frame is the left view,
        // whatever the depth.
        PlainCompose(mode, *work, *work, *Converted(second, working, kSize));
        TestFrame expected = input;
        CopyPlanes(expected, *Converted(*work, format, kSize));
        input.SetSecondView(second.OwnedCopy());
        EXPECT_TRUE(SameFrames(Processed(*effect, input), expected)) << mode << ", " << shape;
      }
    }
  }
}

TEST_F(Stereo, RedBlueKeepsBlackAndWhite) {
  // Luma 235 with neutral chroma gives 65390 >> 8 = 255 for red, green and blue, and (220 x 255 +
  // 128 >> 8) + 16 = 235 on the way back. Luma 16 gives 0 and returns to 16.
  for (const uint8_t luma : {16, 235}) {
    const TestFrame flat = TestFrame::Flat({PixelFormatYUV420P, {32, 4}}, {luma, 128, 128});
    EXPECT_TRUE(SameFrames(Processed(*Composer("RedBlue"), flat), flat));
  }
}

TEST_F(Stereo, EachFrameKeepsItsOwnAttributes) {
  const auto effect = Video("EffectName3DRenderEffect", {{"duration", "9"}});
  EXPECT_EQ(effect->GetDuration(), 1);
  for (const PixelFormat format : kFormats) {
    // Two frames with different values pass through one effect, so anything carried over from the
    // first would show on the second.
    for (const uint8_t id : {1, 2}) {
      TestFrame frame({format, {8, 4}});
      frame.SetTime(id);
      frame.SetViewId(id);
      frame.SetFlagB(id == 1);
      frame.SetExtraData(&id, 1);
      effect->ProcessInPlace(context.data(), 0, &frame);
      uint8_t* data = nullptr;
      int32_t size = 0;
      frame.GetExtraData(&data, &size);
      EXPECT_THAT(std::vector(data, data + size), ElementsAre(id));
      EXPECT_EQ(frame.GetTime(), id);
      EXPECT_EQ(frame.GetViewId(), id);
      EXPECT_EQ(frame.GetFlagB(), id == 1);
    }
  }
}

TEST_F(Stereo, UnknownModesAndTypesLeaveTheFrame) {
  for (const PixelFormat format : kFormats) {
    const TestFrame frame = TestFrame::Random({format, {32, 4}});
    // Mode names are case sensitive, and an unknown one is ignored without an error.
    EXPECT_TRUE(SameFrames(Processed(*Composer("redblue"), frame), frame));
    EXPECT_TRUE(SameFrames(Processed(*Video("2D_3D_TransForm", {{"2d_3d_type", "3"}}), frame), frame));
  }
  EXPECT_TRUE(NoError());
}

// The frame is widened by `extra` columns, and the chosen channels are read from extra / 2 pixels
// further right. For width 230 and depth 40, extra is 230 / 80 = 2 and the shift is one pixel.
void PlainAnaglyph(TestFrame& frame, int type, int depth) {
  const Size size = SizeOf(frame);
  const int extra = size.width / (120 - depth);
  const auto wide = Converted(frame, PixelFormatRGB24, {size.width + extra, size.height});
  TestFrame work({PixelFormatRGB24, size});
  ForEachPosition({3 * size.width, size.height}, [&](int x, int y) {
    // Positions count bytes of RGB24, so remainder 0 is red and 2 is blue. Type 1 shifts red
    // alone, type 2 both.
    const bool shifted = x % 3 == 0 || (type == 2 && x % 3 == 2);
    work.At(0, x, y) = wide->At(0, shifted ? x + 3 * (extra / 2) : x, y);
  });
  CopyPlanes(frame, *Converted(work, frame.GetPixelFormat(), size));
}

TEST_F(Stereo, Anaglyph) {
  const auto effect = Video("2D_3D_TransForm");
  // An effect without settings must act as type 1 with depth 40.
  ExpectMatchesThrough(PixelFormatBGRA, *effect, [](TestFrame& frame) { PlainAnaglyph(frame, 1, 40); });
  for (const int type : {1, 2}) {
    // Each pair holds the setting and the depth it acts as: 5 is raised to 20, 99 comes down to 90
    // and 250 to 100. The divisor 120 - depth thus stays at 20 or more.
    for (const std::pair<int, int>& depth : {std::pair{5, 20}, {99, 90}, {250, 100}}) {
      Set(*effect, {{"2d_3d_type", std::to_string(type)}, {"2d_3d_depth", std::to_string(depth.first)}});
      ExpectMatchesThrough(PixelFormatBGRA, *effect,
                           [&](TestFrame& frame) { PlainAnaglyph(frame, type, depth.second); });
    }
  }
}

TEST_F(Stereo, AnaglyphFailures) {
  for (const PixelFormat format : kFormats) {
    const TestFrame frame = TestFrame::Random({format, {8, 4}});
    rig.failing = {Call::CreateConverter};
    EXPECT_TRUE(SameFrames(Processed(*Video("2D_3D_TransForm"), frame), frame));
    EXPECT_TRUE(Recorded(ErrFailed, "can not init 2d-3d translate molular", "Trans2D3D"));
    // Here the converter is made but its conversion fails, which leaves a different error and
    // again the untouched frame.
    rig.failing = {Call::Convert};
    EXPECT_TRUE(SameFrames(Processed(*Video("2D_3D_TransForm"), frame), frame));
    EXPECT_TRUE(Recorded(ErrBadPointer, "Bad pointer", "Trans2D3D"));
  }
}

}  // namespace
}  // namespace Zolvand::Testing
