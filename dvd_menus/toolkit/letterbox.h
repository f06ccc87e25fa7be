#pragma once

#include "dvd_menus/toolkit/dvd_effects_utils.h"
#include "framework/imaging/frame_views.h"

namespace Zolvand {

// A work frame that pictures are fitted into, with the scaler that fits them.
class Letterbox {
 public:
  // Makes the frame, unless it already has this shape; false when there is none.
  bool Prepare(PixelFormat format, Size size, bool topDown = true) {
    const bool kept = frame_ && frame_->GetPixelFormat() == format && SizeOf(*frame_) == size &&
                      frame_->IsTopDown() == topDown;
    if (!kept) frame_ = MakeBlackFrame(format, size, topDown);
    return frame_ != nullptr;
  }

  // The frame with `picture` in it, or NULL.
  IRawVideoFrame* Fit(IRawVideoFrame& picture, Size box) {
    return FitFrameLetterbox(box, &picture, scaler_, frame_.get()) ? frame_.get() : nullptr;
  }

 private:
  Owned<IRawVideoFrame> frame_;
  Converter scaler_;
};

}  // namespace Zolvand
