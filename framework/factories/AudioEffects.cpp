/*
 * Maps the names of audio effects to functions that construct them, and exports the factory
 * through which the host asks for one by name.
 */
#include "audio_effects/CAudioFaderEffect.h"
#include "audio_effects/CAudioReplace.h"
#include "audio_effects/CAudioVolume.h"
#include "framework/factories/effect_table.h"
#include "zolvand/linkage.h"

namespace Zolvand {
namespace {

constexpr EffectEntry<IAudioProc> kAudioEffects[] = {
    {"audio_replace", New<CAudioReplace>},
    {"audio_fader", New<CAudioFaderEffect>},
    {"audio_volume", New<CAudioVolume>},
};

}  // namespace

// Returns a new object that nothing here keeps, so it is the caller's to dispose of. A NULL or
// unlisted name gives NULL and a recorded error.
ZOLVAND_EXPORT IAudioProc* CreateAudioProc(IEffectHost* host, const char* name) {
  return CreateByName<IAudioProc>(kAudioEffects, host, name);
}

}  // namespace Zolvand
