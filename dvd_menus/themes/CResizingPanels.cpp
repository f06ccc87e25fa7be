#include "dvd_menus/themes/CResizingPanels.h"

#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

constexpr uint8_t kMaxDarkLuma = 100;
constexpr int32_t kBandRows = 80;
constexpr double kBandWeight = 0.3;

void ChooseByLuma(const Picture& canvas, const Picture& bright, const Picture& dark, Plane layout) {
  CopyLayer(canvas, dark);
  Compose(canvas, bright, {}, PlacedMap::OnCanvasGrid(layout),
          [](uint8_t over, uint8_t under, uint8_t luma) { return luma > kMaxDarkLuma ? over : under; });
}

// The bottom band is one row shorter than the top one.
bool InBand(int32_t row, int32_t rows) { return row < kBandRows || row > rows - kBandRows; }

}  // namespace

CResizingPanels::CResizingPanels(IEffectHost* host)
    : CCaptionedMenu("menu_resizingpanels", host, kNullBackgroundSource) {
  Bind("sourcePath", sourcePath_);
}

bool CResizingPanels::Initialize() {
  clips_.Open(Host(), sourcePath_, {0.5});
  captions_.Build();
  return true;
}

void CResizingPanels::Draw(IRawVideoFrame& frame) {
  if (!clips_.AllOpen() || !clips_.Next()) return;
  CountFrame();
  const Size size = ScaledSize(frame);
  const auto scaled = clips_.Scaled(frame.GetPixelFormat(), size);
  if (!scaled) return;
  if (!size.Empty()) {
    const Picture bright = Picture::Upright(*(*scaled)[0]);
    const Picture dark = Picture::Upright(*(*scaled)[1]);
    const Picture canvas = Picture(frame).CommonPart(dark);
    ChooseByLuma(canvas, bright, dark, layout_.CopyOf(canvas[0]));
    DimRows(canvas, kBandWeight, InBand);
  }
  DrawCaptions(frame, {.fade = Fade::FromZero});
}

}  // namespace Zolvand
