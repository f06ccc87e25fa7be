#include "dvd_menus/themes/CLayeredTitles.h"

#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

constexpr int32_t kBandRows = 80;
constexpr double kBandWeight = 0.5;
constexpr size_t kRunningCaptions = 2;

// The top band is one row taller than the bottom one.
bool InBand(int32_t row, int32_t rows) { return row <= kBandRows || row >= rows - kBandRows; }

}  // namespace

CLayeredTitles::CLayeredTitles(IEffectHost* host) : CFullFrameMenu("menu_layeredtitles", host) {
  Bind("sourcePath", sourcePath_);
}

bool CLayeredTitles::Initialize() {
  clip_ = Clip::Open(Host(), sourcePath_);
  captions_.Build();
  return true;
}

void CLayeredTitles::Draw(IRawVideoFrame& frame) {
  if (!ShowClip(frame)) return;
  DimRows(Picture(frame), kBandWeight, InBand);
  if (!captions_.Renderer().Prepare(frame)) return;
  if (const std::span<TextItem> items = captions_.Items(); items.size() >= kRunningCaptions) {
    RunTitles(frame, items[0], items[1]);
  }
  DrawCaptions(frame, {.fade = Fade::FromStartTrans, .first = kRunningCaptions});
}

// The two run along the bands' inner edges, whatever their positions and start frames say; neither runs
// alone.
void CLayeredTitles::RunTitles(IRawVideoFrame& frame, TextItem& top, TextItem& bottom) {
  if (!top.source.Frame() || !bottom.source.Frame()) return;
  const Size menu = MenuSize();
  const Size topSize = SizeOf(*top.source.Frame());
  const Size bottomSize = SizeOf(*bottom.source.Frame());
  const auto distance = [&](const TextItem& item, int32_t restart) {
    return WrappingMul(item.info.speed, WrappingSub(FrameNumber(), restart));
  };

  top.info.x = WrappingSub(distance(top, topRestart_), topSize.width);
  top.info.y = kBandRows;
  bottom.info.x = WrappingSub(menu.width, distance(bottom, bottomRestart_));
  bottom.info.y = WrappingSub(WrappingSub(menu.height, kBandRows), bottomSize.height);
  if (top.info.x >= menu.width) topRestart_ = FrameNumber();
  if (bottom.info.x <= -bottomSize.width) bottomRestart_ = FrameNumber();

  captions_.Renderer().Draw(frame, top, 1);
  captions_.Renderer().Draw(frame, bottom, 1);
}

}  // namespace Zolvand
