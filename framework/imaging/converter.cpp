/*
 * Keeps one platform converter for the latest target and replaces it when a different target is
 * asked for. Both forms of To describe their target and leave the work to Aim, which returns the
 * converter object itself so that Convert can be chained.
 */
#include "framework/imaging/converter.h"

namespace Zolvand {

// The empty mode marks a target that changes the format alone, and keeps it distinct from a
// scaling target with the same format.
Converter& Converter::To(PixelFormat format) { return Aim({format, {}, std::nullopt}); }

Converter& Converter::To(PixelFormat format, Size size, ScaleMode mode) { return Aim({format, size, mode}); }

Converter& Converter::Aim(const Target& target) {
  // Asking for 640 x 480 twice in the same format and mode reuses the converter; asking for 320 x
  // 240 next replaces it. Testing converter_ too means that a creation that failed is tried again
  // on the next call, although target_ already matches.
  if (converter_ && target == target_) return *this;
  // Dropping the old converter first ends the life of its last result, and ensures that a size
  // that is refused below leaves none, rather than one for the previous target.
  converter_.reset();
  target_ = target;
  if (!target.mode) {
    converter_.reset(CreateImageConverter(target.format));
  } else if (IsAllocatable(target.size)) {
    converter_.reset(
        CreateImageConverterEx(target.format, target.size.width, target.size.height, *target.mode));
  }
  return *this;
}

}  // namespace Zolvand
