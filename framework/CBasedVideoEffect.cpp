/*
 * Runs a subclass's Process for the host, either on a clone that the effect keeps or straight on
 * the host's own frame. Both paths check their pointers first and turn whatever is raised into a
 * recorded error, so no exception crosses into the host.
 */
#include "framework/CBasedVideoEffect.h"

#include "framework/CBaseException.h"
#include "framework/clone.h"
#include "framework/extended_precision.h"

namespace Zolvand {

// The result still belongs to the effect and lasts until a later call replaces it or the effect is
// destroyed. If Process raises, the host gets NULL, though output_ already holds the new clone and
// the previous output is gone.
IRawVideoFrame* CBasedVideoImageEffect::ProcessFrame(void* context, int32_t pos, IRawVideoFrame* frame) {
  const ExtendedPrecision precision;
  return Guarded(nullptr, [&] {
    RequirePointer(context);
    RequirePointer(frame);
    // The clone comes before the release, since `frame` may be the previous output.
    output_ = RequireClone(*frame);
    Process(context, pos, output_.get());
    return output_.get();
  });
}

// There is no clone to fall back on: what Process changed before it raised stays changed in
// `frame`.
void CBasedVideoImageEffect::ProcessInPlace(void* context, int32_t pos, IRawVideoFrame* frame) {
  const ExtendedPrecision precision;
  Guarded([&] {
    RequirePointer(context);
    RequirePointer(frame);
    Process(context, pos, frame);
  });
}

}  // namespace Zolvand
