/*
 * Draws the page in layers on a YUV 4:2:0 working picture: the clip's next frame or the dimmed
 * input, then the entries, then the sliding text. A step that fails ends the call before
 * format_.Leave.
 */
#include "dvd_menus/pages/CCommonInstruction.h"

#include "dvd_menus/pages/backdrop.h"
#include "dvd_menus/toolkit/motion.h"

namespace Zolvand {
namespace {

// Counted in frame numbers, which rise by two a picture: with startFrame 10 the fade ends at 30,
// ten pictures later.
constexpr int64_t kFadeFrames = 20;

}  // namespace

CCommomInstrction::CCommomInstrction(IEffectHost* host)
    : CMenuEffect("instructionmenu_common", host), instruction_(host) {
  BindOpenedAtOnce("sourcePath", clip_);
  Bind("textInfos", instruction_.description);
  BindSizedLayers(entries_);
}

bool CCommomInstrction::Initialize() {
  if (!instruction_.Build(MenuSize().width)) return false;
  entries_.layers.Open(Host());
  return true;
}

// Each frame is counted twice: the background sees 1, 3, 5 and the rest 2, 4, 6. Stored pages are timed so.
void CCommomInstrction::Draw(IRawVideoFrame& frame) {
  IRawVideoFrame* working = format_.Enter(frame);
  if (!working) return;
  CountFrame();
  const Picture canvas(*working);
  if (!clip_) {
    DimBackdrop(canvas, FrameNumber());
  } else if (!DrawClip(canvas, ScaledSize(frame))) {
    return;
  }
  if (!instruction_.Prepare(*working)) return;
  CountFrame();
  if (!entries_.Draw(canvas, FrameNumber(), kCommonEntries)) return;
  DrawInstruction(*working);
  format_.Leave(frame, *working);
}

// Gives false when the scaler cannot be set up or yields no frame.
bool CCommomInstrction::DrawClip(const Picture& canvas, Size size) {
  if (!scaler_.To(PixelFormatYUV420P, size)) return false;
  IRawVideoFrame* scaled = scaler_.Convert(clip_.Next());
  if (scaled) DrawBackdrop(canvas, Picture(*scaled), FrameNumber());
  return scaled != nullptr;
}

// It slides at a steady speed and always fades in, whatever form its description has.
void CCommomInstrction::DrawInstruction(IRawVideoFrame& canvas) {
  const TextInfo& info = instruction_.Info();
  // A startFrame of 0 means that no text is shown.
  if (info.startFrame == 0 || FrameNumber() < info.startFrame) return;
  const int32_t x = Advance(info.x, info.speed, WrappingSub(FrameNumber(), info.startFrame));
  // The comparison tells from which side the text comes, as endX may lie either way.
  instruction_.Draw(canvas, HoldAt(x, info.endX, info.x < info.endX),
                    FadeEndingAt(info.startFrame + kFadeFrames, FrameNumber()));
}

}  // namespace Zolvand
