/*
 * Pins down the layout, limits, cloning and copying of raw video frames, and the clipping and
 * converter reuse that go with them. Planes turns a frame's layout into text for comparison, while
 * SameFrames compares content. The fixture's rig records platform calls while logging is on and
 * makes chosen calls fail, which shows how a result was reached and not just what it was.
 */
#include "framework/CBaseException.h"
#include "framework/arithmetic.h"
#include "framework/imaging/converter.h"
#include "tests/support/effect_test.h"

namespace Zolvand::Testing {
namespace {

using Frame = EffectTest;
using testing::ElementsAre;

// "line bytes x rows" for each plane.
std::string Planes(IRawVideoFrame& frame) {
  std::string text;
  for (int32_t i = 0; i < frame.GetPlaneCount(); ++i) {
    int32_t lineBytes = 0;
    int32_t stride = 0;
    int32_t rows = 0;
    frame.GetPlane(i, &lineBytes, &stride, &rows);
    text += (i == 0 ? "" : " ") + std::to_string(lineBytes) + "x" + std::to_string(rows);
  }
  return text;
}

TEST_F(Frame, PlanesRoundDown) {
  // Both sides are odd so that rounding shows: half of 15x7 is 7x3 and a quarter is 3x1. Packed
  // rows round down too, as 15 pixels at one and a half bytes give 22.
  const std::pair<std::vector<int32_t>, const char*> layouts[] = {
      {{0, 12, 72}, "15x7 7x3 7x3"},
      {{4, 13, 74}, "15x7 7x7 7x7"},
      {{5, 14}, "15x7 15x7 15x7"},
      {{6}, "15x7 3x1 3x1"},
      {{7}, "15x7 3x7 3x7"},
      {{33}, "15x7 15x3 15x3"},
      {{35}, "15x7 7x3 7x3 15x7"},
      {{299}, "15x7 15x7 15x7 15x7"},
      {{11}, "15x7 0x0"},
      {{1, 17, 43, 44, 45, 46, 47, 48, 49, 50}, "30x7"},
      {{2, 3}, "45x7"},
      {{8}, "15x7"},
      {{9, 10}, "1x7"},
      {{18}, "22x7"},
      {{27, 28, 29, 30}, "60x7"},
      {{41, 42}, "90x7"}};
  size_t codes = 0;
  for (const auto& [formats, planes] : layouts) {
    for (const int32_t code : formats) {
      CRawVideoFrame frame(false, PixelFormat{code}, 15, 7, true);
      EXPECT_EQ(Planes(frame), planes) << code;
      // Planes puts a space between planes, so text without one means a single plane. An empty
      // second plane still makes a frame not packed.
      EXPECT_EQ(frame.IsPacked(), std::string(planes).find(' ') == std::string::npos) << code;
      ++codes;
    }
  }
  // Fails when a known format is missing from the table, so a new format needs a row here.
  EXPECT_EQ(KnownFormats().size(), codes);
}

TEST_F(Frame, RefusesUnknownFormatsAndImpossibleSizes) {
  Guarded([] { MakeFrame(PixelFormat{15}, {2, 2}); });
  EXPECT_TRUE(Recorded(10021010, "Bad pixel format", "zolvan_crawvideoframe.cpp"));
  // A negative side, a total of 2^34 bytes, and a row too long for 32 bits even though there are
  // no rows: each is refused as a lack of memory.
  for (const Size size : {Size{-1, 2}, Size{65536, 65536}, Size{kInt32Max, 0}}) {
    Guarded([&] { MakeFrame(PixelFormatBGRA, size); });
    EXPECT_TRUE(Recorded(10021007, "No enough memory"));
  }
  CRawVideoFrame frame(false, PixelFormatGray8, 4, 4, true);
  int32_t untouched = 9;
  // A bad plane index gives null and leaves the output arguments as they were.
  for (const int32_t index : {-1, 1})
    EXPECT_EQ(frame.GetPlane(index, &untouched, &untouched, &untouched), nullptr);
  EXPECT_EQ(untouched, 9);
  // Four rows of this stride exceed 32 bits, so the clone is refused. The single row further down
  // comes to exactly 2147483647 bytes, the largest size that fits.
  frame.PlaneAt(0).stride = kInt32Max;
  EXPECT_EQ(frame.Clone(), nullptr);
  EXPECT_TRUE(Recorded(10021007, "No enough memory"));
  CRawVideoFrame row(false, PixelFormatGray8, 4, 1, true);
  row.PlaneAt(0).stride = kInt32Max;
  EXPECT_EQ(row.GetDataSize(), 2147483647);
}

TEST_F(Frame, CropsTheRightAndTheBottom) {
  for (const bool topDown : {true, false}) {
    TestFrame frame({PixelFormatYUV420P, {10, 10}, 0, topDown});
    EXPECT_TRUE(frame.SetCrop(2, 4));
    // Cropping all 10 columns would leave nothing, so it is refused and the earlier crop stays.
    EXPECT_FALSE(frame.SetCrop(10, 0));
    EXPECT_EQ(SizeOf(frame), (Size{8, 6}));
    EXPECT_EQ(Planes(frame), "8x6 4x3 4x3");
    // Stored bottom up, the cropped rows come first in memory. Chroma shrinks from 5 rows to 3, so
    // the visible samples start 2 rows of 5 bytes later.
    EXPECT_EQ(frame.Samples(1).data - frame.PlaneAt(1).data, topDown ? 0 : 2 * 5);
    // The size still counts the whole buffer, 100 + 25 + 25 bytes, whatever the crop.
    EXPECT_EQ(frame.GetDataSize(), 150);
    frame.SetDimension(4, 2);
    EXPECT_EQ(Planes(frame), "4x2 2x1 2x1");
  }
}

TEST_F(Frame, ClonesOwnEverything) {
  Owned<IRawVideoFrame> clone;
  const TestFrame pixels = TestFrame::Random({PixelFormatYUV420P, {10, 4}});
  {
    TestFrame frame = pixels;
    const uint8_t extra[] = {1, 2, 3};
    frame.SetExtraData(extra, 3);
    // A null pointer is ignored, so the three bytes set before remain.
    frame.SetExtraData(nullptr, 1);
    frame.SetTime(40);
    frame.SetFlagA(false);
    frame.SetFlagC(true);
    frame.SetIntPair(5, 6);
    frame.SetSecondView(MakeFrame(PixelFormatBGRA, {3, 1}));
    // The source is destroyed right after this, so anything the clone merely shared with it would
    // be gone when checked below.
    clone.reset(frame.CRawVideoFrame::Clone());
  }
  EXPECT_TRUE(SameFrames(TestFrame::Of(*clone), pixels));
  // The first two planes hold 40 and 10 bytes but take up 48 and 16, so each plane starts at a
  // multiple of 16 from the first.
  EXPECT_EQ(PlaneOf(*clone, 2).data - PlaneOf(*clone, 0).data, 48 + 16);
  EXPECT_EQ(clone->GetTime(), 40);
  // Flag A is true in the clone although the source had it cleared; flag C comes across as set.
  EXPECT_TRUE(clone->GetFlagA() && !clone->GetFlagB() && clone->GetFlagC());
  EXPECT_EQ(clone->GetIntPair(nullptr), 5);
  uint8_t* extra = nullptr;
  int32_t size = 0;
  clone->GetExtraData(&extra, &size);
  EXPECT_THAT(std::vector(extra, extra + size), ElementsAre(1, 2, 3));
  EXPECT_EQ(SizeOf(*static_cast<IRawVideoFrame*>(clone->QueryInterface("ISubSetRawFrame"))), (Size{3, 1}));
}

TEST_F(Frame, CopiesAcrossStridesButNotFormatsOrSizes) {
  TestFrame src = TestFrame::Random({PixelFormatYUV420P, {5, 3}, 7});
  src.SetTime(80);
  src.SetViewId(2);
  TestFrame dst({PixelFormatYUV420P, {5, 3}});
  EXPECT_TRUE(CopyRawVideoFrame(&dst, &src));
  EXPECT_TRUE(SameFrames(dst, TestFrame::Of(src)));
  EXPECT_EQ(dst.GetTime(), 80);
  EXPECT_EQ(dst.GetViewId(), 2);
  // The copy still succeeds when the frames cannot be asked for further interfaces.
  rig.failing = {Call::QueryInterface};
  EXPECT_TRUE(CopyRawVideoFrame(&dst, &src));

  TestFrame bgra({PixelFormatBGRA, {5, 3}});
  EXPECT_FALSE(CopyRawVideoFrame(&bgra, &src));
  EXPECT_TRUE(Recorded(ErrFailed, "pixel format not match"));
  // Visible sizes are compared, so cropping one column is enough for a mismatch.
  dst.SetCrop(1, 0);
  EXPECT_FALSE(CopyRawVideoFrame(&dst, &src));
  EXPECT_TRUE(Recorded(ErrFailed, "dimension not match"));
}

// Each with the platform's copy: a clone takes every plane whole, and so does a copy between frames whose
// strides agree; between others a copy goes a row at a time and leaves the padding.
TEST_F(Frame, CopiesAPlaneOrARowAtATimeWithThePlatform) {
  TestFrame src = TestFrame::Random({PixelFormatYUV420P, {6, 4}, 2});  // strides 8, 7 and 9
  TestFrame alike({PixelFormatYUV420P, {6, 4}, 2});
  TestFrame unpadded({PixelFormatYUV420P, {6, 4}});
  const auto copies = [&](const std::function<void()>& copy) {
    rig.log.clear();
    copy();
    return rig.Logged("ZolvandMemCopy");
  };
  rig.logging = true;
  Owned<IRawVideoFrame> clone;
  // A whole plane is stride times rows: 8 * 4, 7 * 2 and 9 * 2. The clone keeps these strides,
  // which is why the next copy also goes plane by plane.
  EXPECT_THAT(copies([&] { clone.reset(src.CRawVideoFrame::Clone()); }),
              ElementsAre("ZolvandMemCopy(32)", "ZolvandMemCopy(14)", "ZolvandMemCopy(18)"));
  EXPECT_THAT(copies([&] { EXPECT_TRUE(CopyRawVideoFrame(&alike, clone.get())); }),
              ElementsAre("ZolvandMemCopy(32)", "ZolvandMemCopy(14)", "ZolvandMemCopy(18)"));
  // Four luma rows of 6 bytes, then two rows of 3 for each chroma plane.
  EXPECT_THAT(
      copies([&] { EXPECT_TRUE(CopyRawVideoFrame(&unpadded, clone.get())); }),
      ElementsAre("ZolvandMemCopy(6)", "ZolvandMemCopy(6)", "ZolvandMemCopy(6)", "ZolvandMemCopy(6)",
                  "ZolvandMemCopy(3)", "ZolvandMemCopy(3)", "ZolvandMemCopy(3)", "ZolvandMemCopy(3)"));
  rig.logging = false;
  EXPECT_TRUE(SameFrames(alike, src));
  EXPECT_TRUE(SameFrames(unpadded, TestFrame::Of(src)));
}

TEST_F(Frame, OverlapClipsOnEverySideWithoutOverflow) {
  // Placed at -3, the layer loses its first 3 columns and keeps 7. Placed at row 15 of 20, it
  // keeps 5 rows.
  const auto [layer, target] = Overlap({10, 10}, {8, 20}, -3, 15);
  EXPECT_EQ(layer, (Rect{3, 0, 7, 5}));
  EXPECT_EQ(target, (Rect{0, 15, 7, 5}));
  // Position plus width, or the negated position in the next check, would not fit in 32 bits.
  EXPECT_TRUE(Overlap({kInt32Max, 1}, {8, 8}, kInt32Max, 0).target.Empty());
  EXPECT_TRUE(Overlap({10, 10}, {8, 8}, 0, kInt32Min).layer.Empty());
}

TEST_F(Frame, AConverterIsRemadeOnlyWhenItsTargetChanges) {
  rig.logging = true;
  Converter converter;
  for (const Size size : {Size{4, 2}, Size{4, 2}, Size{6, 2}})
    EXPECT_TRUE(converter.To(PixelFormatBGRA, size));
  EXPECT_TRUE(converter.To(PixelFormatYUV420P));
  // 32768 * 16384 pixels of 4 bytes make 2^31, one byte too many for a 32-bit size. It is refused
  // before the platform is asked, so the log has no entry for it, nor for the repeated 4x2.
  EXPECT_FALSE(converter.To(PixelFormatBGRA, {1 << 15, 1 << 14}));
  EXPECT_THAT(rig.log, ElementsAre("CreateImageConverterEx(30, 4, 2, 4)",
                                   "CreateImageConverterEx(30, 6, 2, 4)", "CreateImageConverter(0)"));
}

}  // namespace
}  // namespace Zolvand::Testing
