#pragma once

#include "framework/imaging/converter.h"
#include "framework/imaging/frame_views.h"

namespace Zolvand {

// For themes that scale both the host's frame and a clip to BGRA of the menu's size, and draw there.
class BgraStage {
 public:
  // Runs `draw(canvas, clip)` and, if that returns true, brings the canvas back into `frame`. After any
  // failure `frame` is as it was.
  template <class Draw>
  void Run(IRawVideoFrame& frame, IRawVideoFrame* clip, Size size, Draw draw) {
    IRawVideoFrame* canvas = frameScaler_.To(PixelFormatBGRA, size).Convert(&frame);
    IRawVideoFrame* scaledClip = clipScaler_.To(PixelFormatBGRA, size).Convert(clip);
    if (!canvas || !scaledClip || !draw(*canvas, *scaledClip)) return;
    if (IRawVideoFrame* result = back_.To(frame.GetPixelFormat()).Convert(canvas)) CopyPlanes(frame, *result);
  }

 private:
  Converter frameScaler_;
  Converter clipScaler_;
  Converter back_;
};

}  // namespace Zolvand
