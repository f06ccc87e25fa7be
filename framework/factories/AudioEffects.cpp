#include "framework/factories/effect_table.h"
#include "zolvand/linkage.h"

namespace Zolvand {

ZOLVAND_EXPORT IAudioProc* CreateAudioProc(IEffectHost* host, const char* name) {
  return CreateByName<IAudioProc>({}, host, name);
}

}  // namespace Zolvand
