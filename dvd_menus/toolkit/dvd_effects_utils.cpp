/*
 * Turns the host's text parameters into records, opens or renders what they name, and paints
 * captions, letterboxed pictures and black frames. The list parsers share ParseList, which checks
 * the number of items before an ItemReader hands them out in order. The functions that can fail
 * run their work inside Guarded, so a failed Require deep in a helper ends as a false or null
 * result. Painting splits by format: BGRA is treated as whole pixels, other formats plane by
 * plane.
 */
#include "dvd_menus/toolkit/dvd_effects_utils.h"

#include <algorithm>
#include <iterator>

#include "dvd_menus/toolkit/picture.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"
#include "framework/sysutils.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"

namespace Zolvand {
namespace {

// Field counts of the three caption forms. All share eleven fields and the moving flag, which
// makes 12. Fading adds its own flag, endTrans and fadeSpeed for 15; moving adds five numbers and
// one item that is not read for 18.
constexpr size_t kFixedFields = 12;
constexpr size_t kFadingFields = 15;
constexpr size_t kMovingFields = 18;

// Pixels below this alpha keep the host's colour: 49 is left as it is, 50 is painted.
constexpr int32_t kMinRecoloredAlpha = 50;

// Hands out the items of a list one after another.
class ItemReader {
 public:
  explicit ItemReader(const std::string& list) : items_(ListItems(list)) {}

  size_t Count() const { return items_.size(); }
  // Each call uses up an item, so callers must read in the order of the list. Reading past the end
  // throws from at() instead of touching memory beyond the list.
  const std::string& Text() { return items_.at(next_++); }
  int32_t Number() { return StringToInt(Text()); }
  // The braces matter: they fix left-to-right evaluation, so x is taken from the list before y.
  // Function-call parentheses would leave that order open.
  Point Position() { return {Number(), Number()}; }

 private:
  std::vector<std::string> items_;
  size_t next_ = 0;
};

// Formula values are read as whole numbers although their fields are doubles. The form's last item
// stays unread.
void ReadMotion(ItemReader& fields, TextInfo& info) {
  info.endX = fields.Number();
  info.endY = fields.Number();
  info.formulaK = fields.Number();
  info.formulaB = fields.Number();
  info.speed = fields.Number();
}

// Without the exact flag the remaining items are skipped and the fade fields keep their values.
void ReadFade(ItemReader& fields, TextInfo& info) {
  if (!IsTrue(fields.Text())) return;
  info.isFading = true;
  info.endTrans = fields.Number();
  info.fadeSpeed = fields.Number();
}

// Nothing is escaped: hosts' renderers take the texts literally.
std::string Markup(const TextInfo& info) {
  std::string color = "#";
  for (const uint8_t channel : {info.red, info.green, info.blue}) {
    // Two digits for each channel, high one first: 200 gives 12 and 8, so "c8".
    color += HexDigit(channel / 16) + HexDigit(channel % 16);
  }
  return "<font color='" + color + "' size='" + IntToString(info.size) + "' face='" + info.face +
         "' fontstyle='" + info.fontStyle + "'>" + info.text + "</font>";
}

void OverlayPixels(Pixels dst, Pixels overlay, Point at, double alpha) {
  Compose(dst, overlay, at, [alpha](Pixel over, Pixel under) {
    // The test looks at the overlay's colour bits alone, so a black pixel leaves the one below
    // untouched whatever its alpha.
    const Pixel blended = BlendColor(over, under, alpha);
    return Pixel{(over.word & Pixel::kColorBits) == 0 ? under.word : blended.word};
  });
}

// Each plane decides for itself what is black, and takes the offset by its own subsampling.
void OverlayPlanes(IRawVideoFrame& dst, IRawVideoFrame& overlay, Point at, double alpha) {
  int plane = 0;
  for (const PlaneSampling& sampling : PlaneLayout(dst.GetPixelFormat())) {
    // An entry without pixels ends the layout, for formats with fewer planes than the table has
    // room for.
    if (sampling.pixelsPerUnit == 0) break;
    const Plane under = PlaneOf(dst, plane);
    const Plane over = PlaneOf(overlay, plane);
    // Dividing first keeps the offset on a whole unit: x = 5 with 2 pixels in 4 bytes gives 2 * 4
    // = 8, not 10, which would start in the middle of a unit. The 64-bit type keeps the product
    // from overflowing.
    const int64_t x = int64_t{at.x} / sampling.pixelsPerUnit * sampling.bytesPerUnit;
    const auto [from, to] = Overlap(over.Extent(), under.Extent(), x, sampling.RowsFor(at.y));
    const auto blend = [alpha, black = BlackLevel(plane)](uint8_t below, uint8_t above) {
      const uint8_t blended = WeightedBlend(above, below, alpha);
      return above == black ? below : blended;
    };
    Transform(under.Part(to), blend, over.Part(from));
    ++plane;
  }
}

template <class ReadRecord>
bool ParseList(AdditionSources* records, const std::string& list, size_t itemsPerRecord, ReadRecord read) {
  return Guarded([&] {
    Require(records);
    ItemReader items(list);
    // Checked before the first write, so a list of the wrong length changes no record. Three
    // records with two items each need exactly six.
    Require(items.Count() == records->size() * itemsPerRecord, kInvalidParamValue);
    for (AdditionSource& record : *records) read(items, record);
  });
}

bool ParseNumbers(AdditionSources* records, const std::string& list, int32_t AdditionSource::*field) {
  return ParseList(records, list, 1,
                   [&](ItemReader& items, AdditionSource& record) { record.*field = items.Number(); });
}

bool ParsePositions(AdditionSources* records, const std::string& list, Point AdditionSource::*field) {
  return ParseList(records, list, 2,
                   [&](ItemReader& items, AdditionSource& record) { record.*field = items.Position(); });
}

// Fills the side that limits the scale and shortens the other. 1920x1080 in 720x576 compares
// 1080/576 = 1.875 with 1920/720 = 2.67, so the width limits and the result is 720x405. Neither
// size may have a zero side, since both are divisors; the caller checks that.
Size FittedSize(Size picture, Size box) {
  const auto scale = [](int64_t side, int32_t to, int32_t from) { return Saturate(side * to / from); };
  if (static_cast<double>(picture.height) / box.height <= static_cast<double>(picture.width) / box.width) {
    return {box.width, scale(picture.height, box.width, picture.width)};
  }
  return {scale(picture.width, box.height, picture.height), box.height};
}

// `toBar` gives what becomes of an element outside the picture. A picture that does not fit leaves only bars.
template <class T, class ToBar>
void Center(View<T> dst, View<T> picture, ToBar toBar) {
  if (picture.width > dst.width || picture.rows > dst.rows) return Transform(dst, toBar);
  // An odd remainder goes to the far side: 405 rows in 576 leave 85 above and 86 below.
  const Rect inside{(dst.width - picture.width) / 2, (dst.rows - picture.rows) / 2, picture.width,
                    picture.rows};
  // The right and bottom bars are given the full width and height, so they rely on Part to cut
  // them off at the edge of the view.
  const Rect bars[] = {{0, 0, dst.width, inside.y},
                       {0, inside.y, inside.x, inside.height},
                       {inside.x + inside.width, inside.y, dst.width, inside.height},
                       {0, inside.y + inside.height, dst.width, dst.rows}};
  for (const Rect bar : bars) Transform(dst.Part(bar), toBar);
  Copy(dst.Part(inside), picture);
}

}  // namespace

std::vector<std::string> ListItems(const std::string& list) { return SplitString(list, ";"); }

std::vector<int32_t> ListNumbers(const std::string& list) {
  std::vector<int32_t> numbers;
  std::ranges::transform(ListItems(list), std::back_inserter(numbers), StringToInt);
  return numbers;
}

bool ParseTextInfo(TextInfo& info, const std::string& text) {
  return Guarded([&] {
    ItemReader fields(text);
    // This comes before any assignment, so a description that is too short leaves the record as it
    // was.
    Require(fields.Count() >= kFixedFields, "Invalid Prama Value");
    info.text = fields.Text();
    info.face = fields.Text();
    info.fontStyle = fields.Text();
    info.size = fields.Number();
    info.red = LowByte(fields.Number());
    info.green = LowByte(fields.Number());
    info.blue = LowByte(fields.Number());
    info.x = fields.Number();
    info.y = fields.Number();
    info.startTrans = fields.Number();
    info.startFrame = fields.Number();
    // The form depends on both the flag and the exact count. With 16 fields, or with 15 and a flag
    // other than "false", the caption is taken as fixed and its motion and fade fields are not
    // touched.
    const std::string& moves = fields.Text();
    if (IsTrue(moves) && fields.Count() == kMovingFields) {
      info.isMoving = true;
      ReadMotion(fields, info);
    } else if (moves == "false" && fields.Count() == kFadingFields) {
      info.isMoving = false;
      ReadFade(fields, info);
    }
  });
}

std::string HexDigit(int32_t nibble) {
  // The braces build a string of one character; a string has no constructor from a lone char.
  return {nibble >= 0 && nibble < 16 ? "0123456789abcdef"[nibble] : '0'};
}

Owned<IMediaSource> CreateTextSource(ITextImporter* importer, const TextInfo& info) {
  return Guarded(nullptr, [&] {
    Require(importer);
    // There is no path to open: the caption reaches the source as markup through its render
    // interface. The source is owned from here on, so a failure below releases it.
    Owned<IMediaSource> source(importer->CreateSource(nullptr, nullptr, nullptr));
    Require(source);
    auto* render = static_cast<ISimpleHTMLRender*>(source->QueryInterface(kHtmlRenderInterface));
    Require(render);
    render->SetHtml(Markup(info).c_str());
    return source;
  });
}

void RecolorText(IRawVideoFrame* frame, uint8_t red, uint8_t green, uint8_t blue) {
  Guarded([&] {
    Require(frame);
    const Plane plane = PlaneOf(*frame, 0);
    Require(plane.data, "Get Text Frame Buffer Failed");
    Transform(ViewAs<Pixel>(WithPadding(plane)), [=](Pixel pixel) {
      // The colour goes in as blue, green, red, the reverse of the order of this function's
      // parameters.
      return Pixel{pixel.A() >= kMinRecoloredAlpha ? pixel.WithColor(blue, green, red).word : pixel.word};
    });
  });
}

bool BlendOverlay(IRawVideoFrame* overlay, IRawVideoFrame* dst, const TextInfo& info, double alpha,
                  Converter& converter) {
  return Guarded([&] {
    Require(overlay && dst && converter);
    IRawVideoFrame* converted = converter.Convert(overlay);
    Require(converted, "Converter Frame Failed");
    // The branch follows the format of dst, but the pixels come from the converter. A converter
    // prepared for another format would have its output read with the wrong layout.
    if (dst->GetPixelFormat() == PixelFormatBGRA) {
      OverlayPixels(PixelsOf(*dst), PixelsOf(*converted), {info.x, info.y}, alpha);
    } else {
      OverlayPlanes(*dst, *converted, {info.x, info.y}, alpha);
    }
  });
}

bool ParseIsImageList(AdditionSources* records, const std::string& list) {
  return ParseList(records, list, 1,
                   [](ItemReader& items, AdditionSource& record) { record.isImage = IsTrue(items.Text()); });
}

bool ParseStartPositions(AdditionSources* records, const std::string& list) {
  return ParsePositions(records, list, &AdditionSource::start);
}

bool ParseEndPositions(AdditionSources* records, const std::string& list) {
  return ParsePositions(records, list, &AdditionSource::end);
}

// Items alternate between K and B: "1;0;2;5" gives the first record 1 and 0, the second 2 and 5.
bool ParseMoveFormulas(AdditionSources* records, const std::string& list) {
  return ParseList(records, list, 2, [](ItemReader& items, AdditionSource& record) {
    record.formulaK = items.Number();
    record.formulaB = items.Number();
  });
}

bool ParseMoveSpeeds(AdditionSources* records, const std::string& list) {
  return ParseNumbers(records, list, &AdditionSource::moveSpeed);
}

bool ParseStartTrans(AdditionSources* records, const std::string& list) {
  return ParseNumbers(records, list, &AdditionSource::startTrans);
}

bool ParseEndTrans(AdditionSources* records, const std::string& list) {
  return ParseNumbers(records, list, &AdditionSource::endTrans);
}

bool ParseFadeSpeeds(AdditionSources* records, const std::string& list) {
  return ParseNumbers(records, list, &AdditionSource::fadeSpeed);
}

bool FitFrameLetterbox(Size box, IRawVideoFrame* src, Converter& scaler, IRawVideoFrame* dst) {
  constexpr int32_t kYuvPlanes = 3;
  return Guarded(false, [&] {
    Require(src && dst);
    const Size size = SizeOf(*src);
    // Must come before FittedSize, which divides by these sides.
    if (size.Empty() || box.Empty()) return false;
    const PixelFormat format = dst->GetPixelFormat();
    // The scaler is set up on each call, because the fitted size depends on the picture just read.
    Require(scaler.To(format, FittedSize(size, box), ScaleModeFast), "Create Image Converter Failed");
    IRawVideoFrame* scaled = scaler.Convert(src);
    Require(scaled, "Converter Frame Failed");
    if (format == PixelFormatBGRA) {
      Center(PixelsOf(*dst), PixelsOf(*scaled), [](Pixel pixel) { return pixel.WithColor(0); });
    } else if (dst->GetPlaneCount() == kYuvPlanes) {
      // The bars differ by plane, since black is not the same value in each. A format that is
      // neither BGRA nor of three planes leaves dst untouched and still returns true.
      for (int plane = 0; plane < kYuvPlanes; ++plane) {
        Center(PlaneOf(*dst, plane), PlaneOf(*scaled, plane), [plane](uint8_t) { return BlackLevel(plane); });
      }
    }
    return true;
  });
}

Owned<IRawVideoFrame> MakeBlackFrame(PixelFormat format, Size size, bool topDown) {
  return Guarded(nullptr, [&]() -> Owned<IRawVideoFrame> {
    // Tested first, so that MakeFrame is not asked for a size that cannot be allocated.
    Require(IsAllocatable(size), "Malloc Failed");
    Owned<IRawVideoFrame> frame = MakeFrame(format, size, topDown);
    if (format == PixelFormatBGRA) {
      Fill(PixelsOf(*frame), kOpaqueBlack);
    } else {
      for (int plane = 0; plane < frame->GetPlaneCount(); ++plane) {
        Fill(PlaneOf(*frame, plane), BlackLevel(plane));
      }
    }
    return frame;
  });
}

bool CreateSourceArray(int32_t count, std::vector<Clip>& sources) {
  return Guarded([&] {
    // Clearing before the check means that a refused count leaves no sources instead of the old
    // ones, and that resize makes only blank clips.
    sources.clear();
    Require(IsAllocatable(count), "Create Pointer Failed");
    sources.resize(static_cast<size_t>(count));
  });
}

bool OpenSources(std::vector<Clip>& sources, IEffectHost* host, const std::string& paths,
                 const std::string& imageFlags) {
  constexpr int32_t kPictureMs = 5000;
  return Guarded([&] {
    Require(host);
    const std::vector<std::string> files = ListItems(paths);
    const std::vector<std::string> flags = ListItems(imageFlags);
    // Paths are matched with flags, not with sources: four paths and four flags for three sources
    // are accepted, and the fourth path is ignored.
    Require(files.size() == flags.size(), "Param Error");
    for (size_t i = 0; i < std::min(files.size(), sources.size()); ++i) {
      // A path that does not open leaves a missing clip here, and the loop goes on to the next.
      sources[i] = IsTrue(flags[i]) ? Clip::Timed(host, files[i], kPictureMs) : Clip::Open(host, files[i]);
    }
  });
}

bool BuildQuadMask(QuadMask& mask, const Quad& picture, const Quad& window, Size size) {
  return Guarded([&] {
    // Raises before the assignment, which is what keeps the old mask when the size is refused.
    Require(IsAllocatable(size));
    mask = TraceQuadMask(picture, window, size);
  });
}

}  // namespace Zolvand
