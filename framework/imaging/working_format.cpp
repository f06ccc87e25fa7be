/*
 * Converts a frame to the working format for drawing and back afterwards, with a separate
 * converter for each direction.
 */
#include "framework/imaging/working_format.h"

#include "framework/imaging/frame_views.h"

namespace Zolvand {

IRawVideoFrame* WorkingFormat::Enter(IRawVideoFrame& frame) {
  return frame.GetPixelFormat() == format_ ? &frame : Aim(inward_, format_).Convert(&frame);
}

bool WorkingFormat::Leave(IRawVideoFrame& frame, IRawVideoFrame& working) {
  // Enter handed out the frame itself, so the drawing is already in place.
  if (&working == &frame) return true;
  IRawVideoFrame* result = Aim(back_, frame.GetPixelFormat()).Convert(&working);
  if (!result) return false;
  for (int32_t index = 0; index < frame.GetPlaneCount(); ++index) {
    const Plane to = PlaneOf(frame, index);
    const Plane from = PlaneOf(*result, index);
    if (copyBack_ == CopyBack::kThroughPlatform) {
      CopyRows(to, from);
    } else {
      Copy(to, from);
    }
  }
  return true;
}

bool WorkingFormat::CanEnter(IRawVideoFrame& frame) {
  // A frame already in the working format needs no converter, so none is aimed for it.
  return frame.GetPixelFormat() == format_ || Aim(inward_, format_);
}

bool WorkingFormat::CanLeave(IRawVideoFrame& frame) {
  const PixelFormat format = frame.GetPixelFormat();
  return format == format_ || Aim(back_, format);
}

// Each use names its target format again, because `back_` follows the format of whichever frame is
// being served.
Converter& WorkingFormat::Aim(Converter& converter, PixelFormat format) const {
  return mode_ ? converter.To(format, {}, *mode_) : converter.To(format);
}

}  // namespace Zolvand
