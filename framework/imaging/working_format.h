#pragma once

#include <optional>

#include "framework/CBaseException.h"
#include "framework/imaging/converter.h"

namespace Zolvand {

// Lets an effect that draws in one pixel format serve frames of any other: Enter gives the frame to draw in,
// and Leave brings the drawing back. A frame that has the working format is drawn in directly.
class WorkingFormat {
 public:
  // How Leave copies the drawing into the frame: the menus copy through the platform's ZolvandMemCopy.
  enum class CopyBack { kInModule, kThroughPlatform };

  // With a `mode`, the converters are made by CreateImageConverterEx.
  explicit WorkingFormat(PixelFormat format, std::optional<ScaleMode> mode = std::nullopt)
      : format_(format), mode_(mode) {}
  WorkingFormat(PixelFormat format, CopyBack copyBack) : format_(format), copyBack_(copyBack) {}

  // NULL on failure. A converted frame lives until the next Enter.
  IRawVideoFrame* Enter(IRawVideoFrame& frame);
  // Copies only pixels, never padding. On failure it returns false and `frame` is as it was.
  bool Leave(IRawVideoFrame& frame, IRawVideoFrame& working);

  // Make the converter that Enter or Leave would need ahead of time, and tell whether there is one.
  bool CanEnter(IRawVideoFrame& frame);
  bool CanLeave(IRawVideoFrame& frame);

  // Runs `draw(working frame)` between the two halves. Without both converters it does nothing; a failed
  // conversion raises "Bad pointer".
  template <class Draw>
  void Run(IRawVideoFrame& frame, Draw&& draw, Location where = Location::current()) {
    if (!CanEnter(frame) || !CanLeave(frame)) return;
    IRawVideoFrame* working = Enter(frame);
    RequirePointer(working, where);
    draw(*working);
    RequirePointer(Leave(frame, *working), where);
  }

 private:
  Converter& Aim(Converter& converter, PixelFormat format) const;

  PixelFormat format_;
  std::optional<ScaleMode> mode_;
  CopyBack copyBack_ = CopyBack::kInModule;
  Converter inward_;
  Converter back_;
};

}  // namespace Zolvand
