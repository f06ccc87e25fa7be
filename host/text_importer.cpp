/*
 * Draws captions for effects. SetHtml stores the markup; the next read parses it, lays the text
 * out with Pango, draws it with cairo as a coverage mask and turns the mask into a BGRA frame of
 * the caption's colour. Each frame is delivered once, after which the source is at its end until
 * SetHtml, or a seek to before kStillFrameMs, makes a frame due again.
 */
#include "host/text_importer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/imaging/frame_views.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"
#include "host/av.h"

namespace Zolvand::Host {
namespace {

constexpr int32_t kDefaultFontSize = 24;
constexpr int32_t kMaxFontSize = 2048;
// Limits the frame, not the text: what goes beyond it on the right or at the bottom is cut off.
constexpr int32_t kMaxSide = 8192;

// The menus key captions on black and ignore alpha, so a fainter edge would come out solid.
constexpr uint8_t kMinCoverage = 50;

using FFmpeg::Handle;

// g_object_unref takes an untyped pointer; this gives Handle a function for the object's own type.
template <class T>
void Unref(T* object) {
  g_object_unref(object);
}

using Layout = Handle<PangoLayout, Unref<PangoLayout>>;
using Surface = Handle<cairo_surface_t, cairo_surface_destroy>;

// The defaults also serve markup without usable fields: white, and a size of 0 that LayOut
// replaces.
struct Caption {
  std::string text;
  std::string face;
  std::string style;
  int32_t size = 0;
  uint32_t rgb = 0xffffff;
};

std::string ValidUtf8(std::string_view text) {
  // Pango needs valid UTF-8, so bad bytes are replaced. The result is copied into the string
  // before the temporary frees GLib's memory.
  return std::unique_ptr<gchar, decltype(&g_free)>(g_utf8_make_valid(std::string(text).c_str(), -1), g_free)
      .get();
}

// Nothing in the markup is escaped, so its fields are found by the fixed texts between them. Anything of
// another form is all text.
Caption ParseMarkup(std::string_view markup) {
  constexpr std::string_view kOpening = "<font color='#";
  constexpr std::string_view kClosing = "</font>";
  Caption caption{.text = ValidUtf8(markup)};
  if (!markup.starts_with(kOpening) || !markup.ends_with(kClosing)) return caption;
  // The subtraction cannot wrap: the opening has an angle bracket only at its start, so the
  // closing cannot overlap it.
  std::string_view rest = markup.substr(kOpening.size(), markup.size() - kOpening.size() - kClosing.size());

  const auto takeUntil = [&](std::string_view end) -> std::optional<std::string_view> {
    const size_t length = rest.find(end);
    if (length == std::string_view::npos) return std::nullopt;
    const std::string_view field = rest.substr(0, length);
    rest.remove_prefix(length + end.size());
    return field;
  };
  // Each call takes a field off the front of the rest, so the calls must follow the order of the
  // attributes. From "ff8000' size='32' face='..." the first takes "ff8000" and leaves "32'
  // face='...".
  const auto color = takeUntil("' size='");
  const auto size = takeUntil("' face='");
  const auto face = takeUntil("' fontstyle='");
  const auto style = takeUntil("'>");
  if (!color || !size || !face || !style) return caption;

  // What remains is the text. It may hold quotes and brackets of its own, as only the first match
  // ended the style.
  caption = {ValidUtf8(rest), ValidUtf8(*face), std::string(*style)};
  std::ranges::transform(caption.style, caption.style.begin(), g_ascii_tolower);
  // from_chars leaves its target alone when it finds no number, so a bad colour stays white and a
  // bad size stays 0.
  std::from_chars(color->data(), color->data() + color->size(), caption.rgb, 16);
  std::from_chars(size->data(), size->data() + size->size(), caption.size);
  return caption;
}

Layout LayOut(const Caption& caption) {
  const Handle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  const auto add = [&](PangoAttribute* attribute) { pango_attr_list_insert(attributes.get(), attribute); };
  // Looks for the word anywhere in the style, which is in lower case by now, so "Bold Italic" sets
  // both.
  const auto styled = [&](const char* word) { return caption.style.find(word) != std::string::npos; };
  // A missing, zero or negative size gets the default.
  const int32_t size = caption.size > 0 ? std::min(caption.size, kMaxFontSize) : kDefaultFontSize;
  add(pango_attr_family_new(caption.face.empty() ? "sans-serif" : caption.face.c_str()));
  add(pango_attr_size_new_absolute(size * PANGO_SCALE));
  if (styled("bold")) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  if (styled("italic")) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
  if (styled("underline")) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (styled("strike")) add(pango_attr_strikethrough_new(true));

  // The layout keeps its own references to the context and the attributes, so both handles may go
  // when this returns.
  const Handle<PangoContext, Unref<PangoContext>> context(
      pango_font_map_create_context(pango_cairo_font_map_get_default()));
  Layout layout(pango_layout_new(context.get()));
  pango_layout_set_attributes(layout.get(), attributes.get());
  pango_layout_set_text(layout.get(), caption.text.c_str(), -1);
  return layout;
}

// The lines' box together with the ink, which leans out of it in italics.
Rect BoundsOf(PangoLayout& layout) {
  PangoRectangle ink;
  PangoRectangle lines;
  pango_layout_get_pixel_extents(&layout, &ink, &lines);
  const int32_t left = std::min(ink.x, lines.x);
  const int32_t top = std::min(ink.y, lines.y);
  // Rounds up to an even length of at least 2, so empty text still gets a frame: 0 gives 2, 53
  // gives 54, and 8192 stays. Ink from -3 to 50 around lines from 0 to 48 makes such a width of
  // 53.
  const auto side = [](int32_t length) { return (std::clamp(length, 1, kMaxSide) + 1) / 2 * 2; };
  return {left, top, side(std::max(ink.x + ink.width, lines.x + lines.width) - left),
          side(std::max(ink.y + ink.height, lines.y + lines.height) - top)};
}

Surface DrawCoverage(PangoLayout& layout) {
  const Rect bounds = BoundsOf(layout);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, bounds.width, bounds.height));
  const Handle<cairo_t, cairo_destroy> pen(cairo_create(surface.get()));
  // Shifts the box's corner to the surface's origin; with a left edge of -3 the text starts at 3,
  // and the leaning ink is kept.
  cairo_move_to(pen.get(), -bounds.x, -bounds.y);
  pango_cairo_show_layout(pen.get(), &layout);
  // Needed before the pixels are read directly, as Render does.
  cairo_surface_flush(surface.get());
  // cairo keeps the first error in the context, so this one check also covers a surface that could
  // not be created.
  if (cairo_status(pen.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot draw a caption");
  return surface;
}

Owned<CRawVideoFrame> Render(const Caption& caption) {
  const Surface surface = DrawCoverage(*LayOut(caption));
  // Rows are stepped by cairo's stride, which may be larger than the width.
  const Plane coverage{
      cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_width(surface.get()),
      cairo_image_surface_get_height(surface.get()), cairo_image_surface_get_stride(surface.get())};
  Owned<CRawVideoFrame> frame = MakeFrame(PixelFormatBGRA, coverage.Extent());
  const Pixels pixels = PixelsOf(*frame);
  for (int32_t y = 0; y < pixels.rows; ++y) {
    std::ranges::transform(coverage.Row(y), pixels.Row(y).begin(), [&](uint8_t alpha) {
      // The colour is not scaled by the alpha: coverage 200 gives the full colour with alpha 200,
      // while 49 gives an entirely clear pixel.
      return alpha < kMinCoverage ? Pixel{0} : Pixel{caption.rgb}.WithAlpha(alpha);
    });
  }
  return frame;
}

class TextSource final : public Source, public ISimpleHTMLRender {
 public:
  using Source::Source;

  void* QueryInterface(const char* name) override {
    return IsName(name, kHtmlRenderInterface) ? static_cast<ISimpleHTMLRender*>(this) : nullptr;
  }
  uint32_t GetDuration() override { return kStillFrameMs; }

  void SetHtml(const char* markup) override {
    // Copied, because drawing waits until the next read.
    markup_ = markup ? markup : "";
    delivered_ = false;
  }

 private:
  void SeekTo(uint32_t ms) override { delivered_ = ms >= kStillFrameMs; }
  bool Ended() override { return delivered_; }

  IRawVideoFrame* ReadVideo() override {
    if (delivered_) return nullptr;
    // The source owns the frame, so the returned pointer lasts until the next one is drawn or the
    // source is released.
    frame_ = Render(ParseMarkup(markup_));
    delivered_ = true;
    return frame_.get();
  }

  std::string markup_;
  bool delivered_ = false;
  Owned<CRawVideoFrame> frame_;
};

class TextImporter final : public ITextImporter {
 public:
  explicit TextImporter(Problems& problems) : problems_(problems) {}

  IMediaSource* CreateSource(void*, void*, void*) override {
    // No Attempt guards this call, so a failed allocation has to come back as NULL instead of an
    // exception.
    return new (std::nothrow) TextSource(problems_);
  }
  void Release() override { delete this; }

 private:
  Problems& problems_;
};

}  // namespace

Owned<ITextImporter> MakeTextImporter(Problems& problems) {
  return Owned<ITextImporter>(new TextImporter(problems));
}

}  // namespace Zolvand::Host
