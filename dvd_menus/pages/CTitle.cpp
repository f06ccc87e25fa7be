#include "dvd_menus/pages/CTitle.h"

#include <limits>

#include "dvd_menus/toolkit/picture.h"
#include "framework/media_source.h"

namespace Zolvand {
namespace {

// The first new frame that is not older than `time`, or else the last one that the clip had left. A read ends
// the frame before it, so a frame that is passed over is kept in `skipped`.
IRawVideoFrame* ReadUpTo(Clip& clip, int32_t time, Owned<IRawVideoFrame>& skipped) {
  int64_t latest = std::numeric_limits<int64_t>::min();
  int stalled = 0;  // reads since the clip's time last advanced, with a frame or without
  while (IRawVideoFrame* frame = clip.ReadOn(stalled)) {
    const int64_t stamp = frame->GetTime();
    stalled = stamp > latest ? 0 : stalled + 1;
    if (stamp >= time || stalled >= kMaxFruitlessReads) return frame;
    latest = std::max(latest, stamp);
    skipped.reset(frame->Clone());
  }
  return skipped.get();
}

}  // namespace

CTitle::CTitle(IEffectHost* host) : CMenuEffect("title", host) { BindOpenedAtOnce("titlePath", clip_); }

bool CTitle::Seek(uint32_t ms) {
  return Guarded(false, [&] {
    RequirePointer(clip_);
    return clip_.Seek(ms);
  });
}

void CTitle::Draw(IRawVideoFrame& frame) {
  Require(clip_);
  Owned<IRawVideoFrame> skipped;
  IRawVideoFrame* picture = ReadUpTo(clip_, frame.GetTime(), skipped);
  const Size box = MenuSize();
  // The first picture drawn settles the work frame's size, so a size that is not set yet must not.
  if (!picture || box.width == 0 || box.height == 0) return;
  if (!letterbox_.Prepare(frame.GetPixelFormat(), ScaledSize(frame), picture->IsTopDown())) return;
  if (IRawVideoFrame* fitted = letterbox_.Fit(*picture, box)) CopyUpright(frame, *fitted);
}

}  // namespace Zolvand
