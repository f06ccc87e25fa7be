/*
 * Builds each frame from the bottom up on a YUV 4:2:0 working frame: the backdrop, then the
 * entries, then the captions, which must come in this order because each covers what lies below.
 * Initialize opens the sources once. The backdrop is the dimmed clip if a path was given, or else
 * the dimmed incoming frame, and the finished picture goes back to the host's frame at the end.
 */
#include "dvd_menus/pages/CCommonSub.h"

#include "dvd_menus/pages/backdrop.h"

namespace Zolvand {
namespace {

constexpr char kBadSource[] = "Bad Source";

// A bottom-up picture is turned over within the rows that the canvas has too.
Picture UprightWithin(const Picture& canvas, IRawVideoFrame& frame) {
  Picture picture(frame);
  if (frame.IsTopDown()) return picture;
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    // Cropping comes before turning, so a picture taller than the canvas loses its last rows in
    // memory, not its first.
    picture.planes[plane] = picture[plane].Part(canvas[plane].Extent()).UpsideDown();
  }
  return picture;
}

}  // namespace

CCommonSub::CCommonSub(IEffectHost* host) : CCaptionedMenu("submenu_common", host) {
  Bind("sourcePath", sourcePath_);
  BindSizedLayers(entries_);
  AcceptInt("subSourceNumber");
}

bool CCommonSub::Initialize() {
  if (!sourcePath_.empty()) clip_ = Clip::Open(Host(), sourcePath_);
  entries_.layers.Open(Host(), {.masksArePictures = true});
  captions_.Build();
  return true;
}

void CCommonSub::Draw(IRawVideoFrame& frame) {
  IRawVideoFrame* working = format_.Enter(frame);
  if (!working) return;
  Require(entries_.layers.Records());
  // Counted before drawing, because the backdrop and the entries both depend on FrameNumber().
  CountFrame();
  const Picture canvas(*working);
  if (clip_) {
    DrawClip(canvas, ScaledSize(frame));
  } else {
    DimBackdrop(canvas, FrameNumber());
  }
  Require(entries_.Draw(canvas, FrameNumber(), {.upright = true}), kBadSource);
  Require(DrawCaptions(*working, kStandardCaptions));
  format_.Leave(frame, *working);
}

void CCommonSub::DrawClip(const Picture& canvas, Size size) {
  Require(scaler_.To(PixelFormatYUV420P, size));
  Require(clip_.Next(), kBadSource);
  IRawVideoFrame* scaled = scaler_.Convert(clip_.Frame());
  Require(scaled);
  DrawBackdrop(canvas, UprightWithin(canvas, *scaled), FrameNumber());
}

}  // namespace Zolvand
