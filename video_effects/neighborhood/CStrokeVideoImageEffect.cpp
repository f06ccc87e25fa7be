#include "video_effects/neighborhood/CStrokeVideoImageEffect.h"

#include <algorithm>

#include "framework/arithmetic.h"
#include "video_effects/color/toning.h"

namespace Zolvand {
namespace {

constexpr uint32_t kFullPressure = 100;
constexpr uint8_t kPencil = 0;
constexpr uint8_t kPaper = 255;

// Twice the range of the four direct neighbours, plus the gap between the middle two.
uint16_t Contrast(Window<uint8_t> v) {
  const uint8_t lowColumn = std::min(v.n, v.s);
  const uint8_t highColumn = std::max(v.n, v.s);
  const uint8_t lowRow = std::min(v.w, v.e);
  const uint8_t highRow = std::max(v.w, v.e);
  const uint8_t range = std::max(highColumn, highRow) - std::min(lowColumn, lowRow);
  return 2 * range + Distance(std::max(lowColumn, lowRow), std::min(highColumn, highRow));
}

void DrawPixels(Pixels pixels, uint32_t threshold, Plane gray, WindowWalker<uint8_t>& walker) {
  const auto limit = static_cast<uint16_t>(std::min<uint32_t>(threshold, UINT16_MAX));
  const auto grayOf = [](uint8_t, Pixel pixel) -> uint8_t { return pixel.Gray(); };
  Transform(gray, grayOf, pixels);
  walker.Filter(gray, kInterior,
                [limit](Window<uint8_t> v) { return Contrast(v) > limit ? kPencil : kPaper; });

  // The drawing has alpha 0; stored projects rely on it.
  const auto draw = [](Pixel, uint8_t shade) { return Pixel::Of(shade, shade, shade, 0); };
  const Rect interior{1, 1, pixels.width - 2, pixels.rows - 2};
  Transform(pixels.Part(interior), draw, gray.Part(interior));
}

// Compares each row from the third on with the one above, going upwards so that that one is still the input.
void DrawPlanes(const YuvPlanes& planes, uint32_t threshold) {
  ApplyTone(planes, kSepia);
  const auto draw = [limit = ClampByte(threshold / 4)](uint8_t luma, uint8_t above) {
    return Distance(luma, above) > limit ? kPencil : kPaper;
  };
  const Plane upwards = planes.y.UpsideDown();
  Transform(upwards, draw, upwards.Part(Rect{0, 1, upwards.width, upwards.rows - 2}));
}

}  // namespace

CStrokeVideoImageEffect::CStrokeVideoImageEffect() : CBasedVideoImageEffect("stroke") {
  BindInt("stroke_pressure", "0x20", [this](uint32_t pressure) { threshold_ = kFullPressure - pressure; });
}

void CStrokeVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  // Alone among the filters, this one has always passed 4:1:0 through.
  if (frame->GetPixelFormat() == PixelFormatYUV410P) return;
  DispatchFormat(
      *frame, [&](Pixels pixels) { DrawPixels(pixels, threshold_, gray_.Take(pixels.Extent()), walker_); },
      [&](const YuvPlanes& planes) { DrawPlanes(planes, threshold_); });
}

}  // namespace Zolvand
