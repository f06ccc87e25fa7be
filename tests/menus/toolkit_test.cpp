/*
 * Tests the building blocks of the menus one at a time: sample blends, layers with maps, looping
 * clips, captions and the text lists that fill layer entries. The fixture switches on the host's
 * log, so a test can check which sources were opened, read or rewound. Caption behaviour goes
 * through Track, which turns a run of frames into a list of measurements. The list tests rely on a
 * failed parse returning false, recording an error and leaving the old values in place.
 */
#include "dvd_menus/toolkit/captions.h"
#include "dvd_menus/toolkit/layers.h"
#include "dvd_menus/toolkit/picture.h"
#include "tests/menus/menu_test.h"

namespace Zolvand::Testing {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr char kToolkitFile[] = "dvd_effects_utils.cpp";

class Toolkit : public MenuTest {
 protected:
  Toolkit() { rig.logging = true; }

  // What `measure` sees of one caption on a dark frame, for each frame number from 1 on.
  template <class Measure>
  auto Track(const std::string& description, const CaptionRule& rule, int frames, Measure measure) {
    // The caption is built once and drawn at rising frame numbers on a fresh canvas, so its motion
    // carries over while earlier drawings do not.
    Captions captions(&host);
    captions.count = 1;
    captions.descriptions = description;
    captions.Build();
    std::vector<std::invoke_result_t<Measure, TestFrame&>> track;
    for (int n = 1; n <= frames; ++n) {
      TestFrame canvas({PixelFormatYUV420P, {40, 40}});
      captions.Draw(canvas, n, rule);
      track.push_back(measure(canvas));
    }
    return track;
  }
};

TEST_F(Toolkit, BlendsTruncateEachPart) {
  EXPECT_EQ(WeightedBlend(200, 100, 0.25), 125);
  // 127.5 is cut to 127 on both sides, so even equal inputs lose one.
  EXPECT_EQ(WeightedBlend(255, 255, 0.5), 254);
  // The other part is 150, and 251 + 150 is held at 255.
  EXPECT_EQ(WeightedBlend(10, 100, -0.5), 255) << "-5 keeps its low byte, 251";
  EXPECT_EQ(MaskedBlend(200, 101, 255, 0.5), 150);
}

TEST_F(Toolkit, LayersAndMapsAreClippedOnEverySide) {
  TestFrame layer = TestFrame::Random({PixelFormatYUV420P, {41, 7}, 2}, 2);
  TestFrame map = TestFrame::Random({PixelFormatGray8, {39, 8}, 1}, 3);
  // The last position takes the sums past 32 bits, hence the int64_t in the formula below.
  for (const Point at : {Point{0, 0}, {-3, -1}, {5, 3}, {-40, 8}, {49, -6}, {kInt32Max, kInt32Min}}) {
    for (const bool layerGrid : {true, false}) {
      TestFrame canvas = TestFrame::Random({PixelFormatYUV420P, {50, 11}, 1});
      TestFrame expected = canvas;
      for (int plane = 0; plane < 3; ++plane) {
        const int scale = plane == 0 ? 1 : 2;
        ForEachPosition(layer.Samples(plane).Extent(), [&](int c, int r) {
          const int64_t x = int64_t{at.x} / scale + c;
          const int64_t y = int64_t{at.y} / scale + r;
          // On luma both grids give the same map sample. They part on chroma at odd offsets: at x
          // = 5, chroma column c lands on 2 + c and reads map column 2c on the layer's grid, but
          // 2c - 1 on the canvas's, which lies off the map for c = 0.
          const int64_t mapX = layerGrid ? scale * c : scale * x - at.x;
          const int64_t mapY = layerGrid ? scale * r : scale * y - at.y;
          // The map has 39 columns against the layer's 41; where it has no sample, the canvas
          // stays as it was.
          if (x < 0 || y < 0 || x >= 50 / scale || y >= 11 / scale || mapX < 0 || mapY < 0 || mapX >= 39 ||
              mapY >= 8)
            return;
          uint8_t& sample = expected.At(plane, x, y);
          sample = PlainBlend(layer.At(plane, c, r), sample, map.At(0, mapX, mapY) / 255.0);
        });
      }
      BlendThrough(Picture(canvas), Picture(layer), at,
                   layerGrid ? PlacedMap::OnLayerGrid(map.Samples(0), at)
                             : PlacedMap::OnCanvasGrid(map.Samples(0), at));
      EXPECT_TRUE(SameFrames(canvas, expected)) << at.x << ", " << at.y << ", " << layerGrid;
    }
  }
}

TEST_F(Toolkit, AClipLoopsAndGivesUpAfterTwoRewinds) {
  host.files = {
      {"three", Media{.frames = 3}}, {"empty", Media{.frames = 0}}, {"stalled", Media{.stalls = true}}};
  Clip clip = Clip::Open(&host, "three");
  std::vector<int32_t> times(7);
  std::ranges::generate(times, [&] { return clip.Next()->GetTime(); });
  EXPECT_THAT(times, ElementsAre(0, 40, 80, 0, 40, 80, 0));
  for (const std::string path : {"empty", "stalled"}) {
    EXPECT_FALSE(Clip::Open(&host, path).Advance());
    // A clip without frames and one that stalls are both rewound twice before Advance reports
    // failure.
    EXPECT_THAT(rig.Logged("Seek(" + path + ", 0)"), SizeIs(2));
  }
  // A clip that could not be opened is not treated as run out: Advance still returns true.
  EXPECT_TRUE(Clip::Open(&host, "missing").Advance());
}

TEST_F(Toolkit, ADescriptionsFormGoesByItsFieldCount) {
  TextInfo info;
  // The empty field is skipped and does not shift those after it. formulaK is read as an integer,
  // so 0.5 becomes 0.
  ASSERT_TRUE(ParseTextInfo(info, "Play;;Sans;bold;-3;256;10;-1;7;8;9;10;true;11;12;0.5;14;15;x"));
  EXPECT_TRUE(info.isMoving && !info.isFading);
  EXPECT_THAT(
      (std::vector<double>{1. * info.x, 1. * info.y, 1. * info.startTrans, 1. * info.startFrame,
                           1. * info.endX, 1. * info.endY, info.formulaK, info.formulaB, 1. * info.speed}),
      ElementsAre(7, 8, 9, 10, 11, 12, 0, 14, 15));
  info.text = "<a&b>";
  TextRenderer renderer(&host);
  renderer.Render(info);
  // Colour parts keep their low byte, so 256, 10 and -1 become 00, 0a and ff. The text goes into
  // the markup unescaped.
  EXPECT_THAT(
      rig.Logged("SetHtml"),
      ElementsAre("SetHtml(<font color='#000aff' size='-3' face='Sans' fontstyle='bold'><a&b></font>)"));

  // The first tail is one field short of the moving form. In the second, the moving flag is set in
  // a description of the fading length, which turns both off. In the third, TRUE in capitals does
  // not count as true.
  for (const char* fixed : {"0;1;true;11;12;0;14;15", "0;1;true;true;100;5", "0;1;false;TRUE;100;5"}) {
    TextInfo plain;
    EXPECT_TRUE(ParseTextInfo(plain, Caption(0, 0, fixed)) && !plain.isMoving && !plain.isFading) << fixed;
  }
  EXPECT_FALSE(ParseTextInfo(info, Caption(0, 0, "0;1")));
  EXPECT_TRUE(Recorded(ErrFailed, "Invalid Prama Value", kToolkitFile));
  // The failed parse has left the values of the earlier one in place.
  EXPECT_EQ(info.x, 7);
}

TEST_F(Toolkit, RecoloringSparesFaintPixels) {
  TestFrame text = TestFrame::Flat({PixelFormatBGRA, {2, 1}}, {1, 2, 3, 49});
  // Byte 7 is the alpha of the second pixel. 50 is just enough to be recolored, and the alpha
  // itself is kept.
  text.At(0, 7, 0) = 50;
  RecolorText(&text, 30, 20, 10);
  EXPECT_EQ(text.PixelAt(0, 0), Pixel::Of(1, 2, 3, 49));
  EXPECT_EQ(text.PixelAt(1, 0), Pixel::Of(10, 20, 30, 50));
}

TEST_F(Toolkit, AnOverlayLandsByEachPlanesSubsamplingAndBlackIsTransparent) {
  for (const PixelFormat format :
       {PixelFormatYUV420P, PixelFormatYUV422P, PixelFormatYUV411P, PixelFormatYUV444P}) {
    TestFrame overlay = TestFrame::Flat({format, {8, 4}}, {200, 128, 60});
    overlay.At(0, 0, 0) = 16;
    TestFrame canvas = TestFrame::Flat({format, {16, 8}}, {100, 100, 100});
    TestFrame expected = canvas;
    ForEachPosition({8, 4}, [&](int x, int y) {
      // Black is judged sample by sample: luma 16 and chroma 128 are skipped. So plane 1 stays at
      // 100 throughout, and the pixel with luma 16 still takes its new value in plane 2.
      if (x + y != 0) expected.At(0, 4 + x, 2 + y) = 150;
      *ChromaAt(expected, 2, 4 + x, 2 + y) = 80;
    });
    Converter converter;
    EXPECT_TRUE(BlendOverlay(&overlay, &canvas, {.x = 4, .y = 2}, 0.5, converter.To(format)));
    EXPECT_TRUE(SameFrames(canvas, expected));
  }

  TestFrame overlay = TestFrame::Flat({PixelFormatBGRA, {3, 1}}, {0, 0, 200, 0});
  overlay.PixelAt(2, 0) = kOpaqueBlack;
  TestFrame canvas = TestFrame::Flat({PixelFormatBGRA, {2, 1}}, {100, 100, 100, 7});
  Converter converter;
  // The converter has not been given a format yet, so there is nothing to blend with.
  EXPECT_FALSE(BlendOverlay(&overlay, &canvas, {}, 1, converter));
  EXPECT_TRUE(Recorded(ErrFailed, "Null Pointer", kToolkitFile));
  BlendOverlay(&overlay, &canvas, {.x = -1}, 0.5, converter.To(PixelFormatBGRA));
  // With x = -1 the overlay's second pixel lands on column 0, and its opaque black third pixel
  // leaves column 1 alone. The canvas keeps its alpha of 7.
  EXPECT_EQ(canvas.PixelAt(0, 0), Pixel::Of(50, 50, 150, 7));
  EXPECT_EQ(canvas.PixelAt(1, 0), Pixel::Of(100, 100, 100, 7));
  rig.failing = {Call::Convert};
  EXPECT_FALSE(BlendOverlay(&overlay, &canvas, {}, 1, converter));
  EXPECT_TRUE(Recorded(ErrFailed, "Converter Frame Failed", kToolkitFile));
}

TEST_F(Toolkit, CaptionsFadeByTheirRule) {
  const auto lumas = [&](const char* rest, Fade fade) {
    return Track(Caption(0, 0, rest), {fade}, 5, [](TestFrame& canvas) { return canvas.At(0, 0, 0); });
  };
  // A quarter of 235 for each frame.
  EXPECT_THAT(lumas("50;2;false;true;100;25", Fade::WhenFlagged), ElementsAre(0, 117, 176, 235, 235));
  // The start value of 50 is ignored, so frame 2 is still at weight 0.
  EXPECT_THAT(lumas("50;2;false;true;100;25", Fade::FromZero), ElementsAre(0, 0, 58, 117, 176));
  // Without the fading fields this rule shows the caption in full from its start frame, although
  // the start value is 0.
  EXPECT_THAT(lumas("0;2;false", Fade::FromStartTrans), ElementsAre(0, 235, 235, 235, 235));
  EXPECT_THAT(lumas("0;0;false", Fade::None), ElementsAre(0, 0, 0, 0, 0));
}

TEST_F(Toolkit, CaptionsAccelerateUpToTheirEnd) {
  using Place = std::pair<int, int>;
  const auto places = [&](const std::string& description, const CaptionRule& rule) {
    return Track(description, rule, 5, [](TestFrame& canvas) { return FirstLuma(canvas); });
  };
  // The steps grow with the frames: x moves by 2, 4 and then 6, which is cut off at the end of 10,
  // while y moves by 1, 2 and 3. Place{-1, -1} marks a frame without a caption.
  EXPECT_THAT(places(Caption(0, 1, "0;2;true;10;30;0;1;2;x"), kStandardCaptions),
              ElementsAre(Place{-1, -1}, Place{0, 1}, Place{2, 2}, Place{6, 4}, Place{10, 7}));
  // Going left, it is held at endY from below although it moves down.
  EXPECT_THAT(places(Caption(30, 20, "0;1;true;20;25;0;2;-3;x"), kStandardCaptions),
              ElementsAre(Place{30, 25}, Place{27, 27}, Place{21, 31}, Place{20, 37}, Place{-1, -1}));
  // Here only x speeds up, by 2, 4, 6 and 8, while y moves by 2 a frame until it is held at 2.
  // With start frame 0, the first frame drawn is already one step along.
  EXPECT_THAT(
      places(Caption(0, 9, "0;0;true;25;2;0;-2;2;x"), {.motion = AccelerateRight, .shown = Shown::Always}),
      ElementsAre(Place{2, 7}, Place{6, 5}, Place{12, 3}, Place{20, 2}, Place{25, 2}));
}

TEST_F(Toolkit, OnlyCaptionsThatWereBuiltExist) {
  Captions captions(&host);
  captions.descriptions = Caption(0, 0) + "\\" + Caption(9, 9);
  // Two descriptions need a count of two when they are built, or there are none at all. Raising
  // the count later adds nothing, and lowering it hides captions.
  for (const auto& [built, later, items] :
       {std::tuple{1, 2, 0}, {-1, 2, 0}, {2, 9, 2}, {2, 1, 1}, {2, -1, 0}}) {
    captions.count = built;
    captions.Build();
    captions.count = later;
    EXPECT_THAT(captions.Items(), SizeIs(items)) << built << ", then " << later;
  }
}

TEST_F(Toolkit, ListsMustMatchTheNumberOfEntries) {
  Layers layers;
  // Before SetCount there are no records to fill, which is an error of its own.
  EXPECT_FALSE(ParseStartPositions(layers.Records(), "1;2"));
  EXPECT_TRUE(Recorded(ErrFailed, "Null Pointer", kToolkitFile));
  layers.SetCount(2);
  EXPECT_TRUE(ParseStartPositions(layers.Records(), "10;20;;30;40"));
  EXPECT_FALSE(ParseStartPositions(layers.Records(), "1;2;3"));
  EXPECT_TRUE(Recorded(ErrFailed, "Invalid Param Value", kToolkitFile));
  // The list of three numbers was refused as a whole, so the earlier positions remain.
  EXPECT_EQ(layers.Find(1)->start, (Point{30, 40}));
  // A count this large leaves no records at all.
  layers.SetCount(65537);
  EXPECT_EQ(layers.Records(), nullptr);
}

// Every field of an entry, in the order of the record.
std::vector<double> FieldsOf(const AdditionSource& entry) {
  // The factor 1. makes doubles of the integers, which the braces would otherwise reject as
  // narrowing.
  return {1. * entry.isImage,    1. * entry.start.x,  1. * entry.start.y,  1. * entry.end.x,
          1. * entry.end.y,      entry.formulaK,      entry.formulaB,      1. * entry.moveSpeed,
          1. * entry.startTrans, 1. * entry.endTrans, 1. * entry.fadeSpeed};
}

TEST_F(Toolkit, EachListFillsOnlyItsOwnFieldsAndReadsNumbersAsIntegers) {
  using Fields = std::vector<double>;
  const struct {
    LayerList list;
    const char* items;  // for two entries
    Fields first, second;
    const char* tooShort;
  } kCases[] = {
      {kIsImageList, "true;TRUE", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Fields(11), "true"},
      {kStartPositions,
       " 7;+3;-2x;0.5",
       {0, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "1;2;3"},
      {kEndPositions, "1;2;3;4", {0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0}, "1;2"},
      {kMoveFormulas,
       "0.5;3;-1;x",
       {0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0},
       "1;2;3"},
      {kMoveSpeeds, "5;-5", {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, -5, 0, 0, 0}, "5"},
      {kStartTrans, "1;2", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0}, "1;;"},
      {kEndTrans, "3;4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0}, "3;4;5"},
      {kFadeSpeeds, "6;7", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, ""},
  };
  // The wrong list comes first, while the records are still zero, so a partial write would show.
  // Numbers are read up to the first character that does not fit: -2x gives -2, 0.5 gives 0 and x
  // gives 0.
  for (const auto& [list, items, first, second, tooShort] : kCases) {
    SCOPED_TRACE(list.name);
    Layers layers;
    layers.SetCount(2);
    EXPECT_FALSE(list.parse(layers.Records(), tooShort));
    EXPECT_TRUE(Recorded(ErrFailed, "Invalid Param Value", kToolkitFile));
    EXPECT_EQ(FieldsOf(*layers.Find(0)), Fields(11));
    EXPECT_TRUE(list.parse(layers.Records(), items));
    EXPECT_EQ(FieldsOf(*layers.Find(0)), first);
    EXPECT_EQ(FieldsOf(*layers.Find(1)), second);

    layers.SetCount(0);
    // With no entries, a list of separators alone matches, while a single item is already one too
    // many.
    EXPECT_TRUE(list.parse(layers.Records(), ";"));
    EXPECT_FALSE(list.parse(layers.Records(), "1"));
  }
}

TEST_F(Toolkit, PicturesAreReadAndRewoundButClipsOnlyOpened) {
  host.anyClip = host.anyPicture = Media{};
  Layers layers;
  layers.SetCount(2);
  ParseIsImageList(layers.Records(), "true;TRUE");
  layers.paths = "a;b";
  layers.maskPaths = "m";
  // One mask for two entries is too few when all masks are needed, so this call opens nothing and
  // the log below comes from the second. There the mask is read but not rewound, and b, whose TRUE
  // does not make it an image, is opened without being read.
  layers.Open(&host, {.needsAllMasks = true});
  layers.Open(&host, {.rewindsMasks = false});
  EXPECT_THAT(rig.log, ElementsAre("OpenSource(a, ImageImporter)", "ReadFrame(a)", "Seek(a, 0)",
                                   "OpenSource(m, ImageImporter)", "ReadFrame(m)", "OpenSource(b, )"));
}

TEST_F(Toolkit, EntriesStopAtTheirEndFromEitherSide) {
  const AdditionSource entry{
      .start = {100, 0}, .end = {0, 50}, .formulaB = 4, .moveSpeed = -10, .endTrans = 100, .fadeSpeed = 5};
  // x moves by -10 and y by 4 a frame. At frame 13 that would be -30 and 52, so both are held at
  // their ends, one from below and one from above.
  EXPECT_EQ(StandardPosition(entry, 1), (Point{90, 4}));
  EXPECT_EQ(StandardPosition(entry, 13), (Point{0, 50}));
  // Weights are percentages: 5 a frame gives 0.05 at frame 1, and the 105 of frame 21 is held at
  // 100.
  EXPECT_EQ(StandardWeight(entry, 1), 0.05);
  EXPECT_EQ(StandardWeight(entry, 21), 1);
}

}  // namespace
}  // namespace Zolvand::Testing
