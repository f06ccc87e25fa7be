#include "dvd_menus/themes/CResizingPanels.h"
#include "framework/factories/effect_table.h"
#include "video_effects/color/CAgedFilmEffect.h"
#include "video_effects/color/CBrightnessContrastEffect.h"
#include "video_effects/color/CColorFilterEffect.h"
#include "video_effects/color/CFlipColorEffect.h"
#include "video_effects/color/CGrayEffect.h"
#include "video_effects/color/CInvertEffect.h"
#include "video_effects/color/CPopStyleVideoImageEffect.h"
#include "video_effects/color/CTransparencyAjustEffect.h"
#include "video_effects/geometry/Rotate90X.h"
#include "zolvand/linkage.h"

namespace Zolvand {
namespace {

// One entry a line: the build reads the names from here for the tests and the benchmark.
constexpr EffectEntry<IVideoProc> kVideoEffects[] = {
    // Colour and tone
    {"gray", New<CGrayEffect>},
    {"flip_color", New<CFlipColorEffect>},
    {"invert", New<CInvertEffect>},
    {"aged_film", New<CAgedFilmEffect>},
    {"brightness_contrast", New<CBrightnessContrastEffect>},
    {"popstyle", New<CPopStyleVideoImageEffect>},
    {"transparency", New<CTransparencyAjustEffect>},
    {"colorfilter", New<CColorFilterEffect>},
    // Menu themes
    {"menu_resizingpanels", New<CResizingPanels>},
    // Quarter turn
    {"EffectNameRotate90X", New<CRotate90X>},
};

}  // namespace

ZOLVAND_EXPORT IVideoProc* CreateVideoProc(IEffectHost* host, const char* name) {
  return CreateByName<IVideoProc>(kVideoEffects, host, name);
}

}  // namespace Zolvand
