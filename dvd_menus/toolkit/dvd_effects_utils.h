// The toolkit's records, and its functions that report errors of their own. These record the error for the
// host and return false or nothing, so that one bad caption or list does not end a frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dvd_menus/toolkit/clip.h"
#include "dvd_menus/toolkit/quad_mask.h"
#include "framework/CBaseException.h"
#include "framework/imaging/converter.h"
#include "framework/imaging/view.h"

namespace Zolvand {

inline constexpr char kNullPointer[] = "Null Pointer";
inline constexpr char kNullBackgroundSource[] = "Null Background Source";
inline constexpr char kInvalidParamValue[] = "Invalid Param Value";

// The menus' own errors all have the code ErrFailed.
template <class Condition>
void Require(const Condition& condition, const char* message = kNullPointer,
             Location where = Location::current()) {
  if (!condition) Raise(ErrFailed, message, where);
}

// What was loaded, as far as its count property, which may be set again later, reaches.
template <class Item>
std::span<Item> UpToCount(std::vector<Item>& loaded, int32_t count) {
  return std::span(loaded).first(std::clamp<ptrdiff_t>(count, 0, std::ssize(loaded)));
}

// The items of a ";" list, without the empty ones.
std::vector<std::string> ListItems(const std::string& list);
std::vector<int32_t> ListNumbers(const std::string& list);
// Only this exact text is true.
inline bool IsTrue(const std::string& item) { return item == "true"; }

// A caption, described as text;face;style;size;red;green;blue;x;y;startTrans;startFrame and then one of
//   true;endX;endY;formulaK;formulaB;speed;anything   (moving)
//   false;true;endTrans;fadeSpeed                     (fading)
//   anything                                          (fixed)
struct TextInfo {
  std::string text;
  std::string face;
  std::string fontStyle;
  int32_t size = 0;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t startTrans = 0;
  int32_t startFrame = 0;  // 0 means never
  bool isMoving = false;
  int32_t endX = 0;
  int32_t endY = 0;
  double formulaK = 0;
  double formulaB = 0;
  int32_t speed = 0;
  bool isFading = false;
  int32_t endTrans = 0;
  int32_t fadeSpeed = 0;
};

struct TextItem {
  TextInfo info;
  Clip source;  // its frame is the rendered caption, in BGRA
};

// Leaves `info` alone on failure, and keeps the fields that the description's form does not give.
bool ParseTextInfo(TextInfo& info, const std::string& text);
// "0" for a value outside 0..15.
std::string HexDigit(int32_t nibble);
// A source whose next frame is the caption, or NULL.
Owned<IMediaSource> CreateTextSource(ITextImporter* importer, const TextInfo& info);
// Paints all but the faintest pixels of a rendered caption.
void RecolorText(IRawVideoFrame* frame, uint8_t red, uint8_t green, uint8_t blue);
// Lays a caption over `dst` at its position; black is transparent. `converter` must convert to dst's format.
bool BlendOverlay(IRawVideoFrame* overlay, IRawVideoFrame* dst, const TextInfo& info, double alpha,
                  Converter& converter);

// A picture or clip that a theme lays over its background.
struct AdditionSource {
  bool isImage = false;
  Clip source;
  Clip mask;
  Point start;
  Point end;
  double formulaK = 0;
  double formulaB = 0;
  int32_t moveSpeed = 0;
  int32_t startTrans = 0;
  int32_t endTrans = 0;
  int32_t fadeSpeed = 0;
};

using AdditionSources = std::vector<AdditionSource>;

// Each fills one or two fields of every record, or of none when the list's length does not match. `records`
// is NULL until the host has set their number.
bool ParseIsImageList(AdditionSources* records, const std::string& list);
bool ParseStartPositions(AdditionSources* records, const std::string& list);
bool ParseEndPositions(AdditionSources* records, const std::string& list);
bool ParseMoveFormulas(AdditionSources* records, const std::string& list);
bool ParseMoveSpeeds(AdditionSources* records, const std::string& list);
bool ParseStartTrans(AdditionSources* records, const std::string& list);
bool ParseEndTrans(AdditionSources* records, const std::string& list);
bool ParseFadeSpeeds(AdditionSources* records, const std::string& list);

// Scales `src` to fit `box` and centres it in `dst` between black bars; only BGRA and three-plane YUV are
// drawn. A picture or box without area is not fitted, which gives false but is no error.
bool FitFrameLetterbox(Size box, IRawVideoFrame* src, Converter& scaler, IRawVideoFrame* dst);
// NULL on failure.
Owned<IRawVideoFrame> MakeBlackFrame(PixelFormat format, Size size, bool topDown = true);

// Replaces `sources` by so many that are not open yet.
bool CreateSourceArray(int32_t count, std::vector<Clip>& sources);
// Opens as many of the paths as there are sources. `imageFlags` has an item for each path; a picture plays
// for five seconds.
bool OpenSources(std::vector<Clip>& sources, IEffectHost* host, const std::string& paths,
                 const std::string& imageFlags);

// TraceQuadMask for a size that may be anything; one that cannot be allocated leaves `mask` alone.
bool BuildQuadMask(QuadMask& mask, const Quad& picture, const Quad& window, Size size);

}  // namespace Zolvand
