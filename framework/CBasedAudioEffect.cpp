#include "framework/CBasedAudioEffect.h"

#include "framework/CBaseException.h"
#include "framework/clone.h"
#include "framework/extended_precision.h"

namespace Zolvand {

IAudioBuffer* CBasedAudioEffect::ProcessBuffer(IAudioBuffer* buffer) {
  const ExtendedPrecision precision;
  return Guarded(nullptr, [&] {
    RequirePointer(buffer);
    // The clone comes before the release, since `buffer` may be the previous output.
    output_ = RequireClone(*buffer);
    Process(output_.get());
    return output_.get();
  });
}

void CBasedAudioEffect::ProcessInPlace(IAudioBuffer* buffer) {
  const ExtendedPrecision precision;
  Guarded([&] {
    RequirePointer(buffer);
    Process(buffer);
  });
}

}  // namespace Zolvand
