/*
 * Makes video effects, transitions and menu pages from their names, all as IVideoProc. A constant
 * table pairs each name with an instance of New for one class, and the exported factory hands that
 * table to CreateByName, which scans it from the top and calls the function of the first match.
 * New then picks the constructor: host and name if the class accepts both, else the host alone,
 * else no arguments. A new effect therefore needs its header and a table entry, while a changed
 * constructor signature can silently change which arguments it receives.
 */
#include "dvd_menus/pages/CCommonInstruction.h"
#include "dvd_menus/pages/CCommonSub.h"
#include "dvd_menus/pages/CFesitvalSub.h"
#include "dvd_menus/pages/CFestivalInstruction.h"
#include "dvd_menus/pages/CTitle.h"
#include "dvd_menus/slides/CSlides.h"
#include "dvd_menus/themes/CBabyBoy.h"
#include "dvd_menus/themes/CBabyGirl.h"
#include "dvd_menus/themes/CCommon.h"
#include "dvd_menus/themes/CFestival.h"
#include "dvd_menus/themes/CFullScreen.h"
#include "dvd_menus/themes/CLayeredTitles.h"
#include "dvd_menus/themes/CMemories.h"
#include "dvd_menus/themes/CMemories2.h"
#include "dvd_menus/themes/COldAge.h"
#include "dvd_menus/themes/CPerformance.h"
#include "dvd_menus/themes/CPets.h"
#include "dvd_menus/themes/CPush.h"
#include "dvd_menus/themes/CRectangles.h"
#include "dvd_menus/themes/CResizingPanels.h"
#include "dvd_menus/themes/CSpecialOccasion.h"
#include "dvd_menus/themes/CStacking.h"
#include "dvd_menus/themes/CTravel.h"
#include "dvd_menus/themes/CVideoWall.h"
#include "dvd_menus/themes/CVignette.h"
#include "framework/factories/effect_table.h"
#include "video_effects/blocks/CMirageVideoImageEffect.h"
#include "video_effects/blocks/CMosaicVideoImageEffect.h"
#include "video_effects/blocks/CWallVideoImageEffect.h"
#include "video_effects/color/CAgedFilmEffect.h"
#include "video_effects/color/CBrightnessContrastEffect.h"
#include "video_effects/color/CColorFilterEffect.h"
#include "video_effects/color/CFlipColorEffect.h"
#include "video_effects/color/CGrayEffect.h"
#include "video_effects/color/CInvertEffect.h"
#include "video_effects/color/CPopStyleVideoImageEffect.h"
#include "video_effects/color/CTransparencyAjustEffect.h"
#include "video_effects/fades/CDirectFadeInEffect.h"
#include "video_effects/fades/CDirectFadeOutEffect.h"
#include "video_effects/fades/CFadeInVideoImageEffect.h"
#include "video_effects/fades/CFadeOutVideoImageEffect.h"
#include "video_effects/geometry/CReverseVideoImageEffect.h"
#include "video_effects/geometry/CTensileVideoImageEffect.h"
#include "video_effects/geometry/Rotate90X.h"
#include "video_effects/lenses/CAtomizeVideoImageEffect.h"
#include "video_effects/lenses/CMirrorInvertVideoImageEffect.h"
#include "video_effects/lenses/CRotateVideoImageEffect.h"
#include "video_effects/lenses/CSpherizeVideoImageEffect.h"
#include "video_effects/lenses/CTileReflectVideoImageEffect.h"
#include "video_effects/neighborhood/CDilateVideoImageEffect.h"
#include "video_effects/neighborhood/CEdgeLightVideoImageEffect.h"
#include "video_effects/neighborhood/CErodeVideoImageEffect.h"
#include "video_effects/neighborhood/CSimpleGaussBlurEffect.h"
#include "video_effects/neighborhood/CSimpleLaplacianSharpenEffect.h"
#include "video_effects/neighborhood/CStrokeVideoImageEffect.h"
#include "video_effects/overlays/CAddNoiseVideoImageEffect.h"
#include "video_effects/overlays/CPortraitVideoImageEffect.h"
#include "video_effects/overlays/CSpotlightVideoImageEffect.h"
#include "video_effects/relief/CEmbossVideoImageEffect.h"
#include "video_effects/relief/COilPaintingVideoImageEffect.h"
#include "video_effects/relief/CReliefVideoImageEffect.h"
#include "video_effects/stereo/CJX3DRenderEffect.h"
#include "video_effects/stereo/Trans2D3D.h"
#include "video_effects/transitions/CJxBrokenBoxEffect.h"
#include "video_effects/transitions/CJxCloseDoorEffect.h"
#include "video_effects/transitions/CJxFadeEffect.h"
#include "video_effects/transitions/CJxLeftRightMoveEffect.h"
#include "video_effects/transitions/CJxRollEffect.h"
#include "video_effects/transitions/CJxShutterEffect.h"
#include "video_effects/transitions/CJxTurnEffect.h"
#include "video_effects/transitions/JxClockEffect.h"
#include "video_effects/zoom/CMagnifierVideoImageEffect.h"
#include "video_effects/zoom/CRadiateVideoImageEffect.h"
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
    // Fades
    {"fadein", New<CFadeInVideoImageEffect>},
    {"fadeout", New<CFadeOutVideoImageEffect>},
    {"directfadein", New<CDirectFadeInEffect>},
    {"directfadeout", New<CDirectFadeOutEffect>},
    // Neighbourhood and relief
    {"simple_gauss_blur", New<CSimpleGaussBlurEffect>},
    {"simple_laplacian_sharpen", New<CSimpleLaplacianSharpenEffect>},
    {"edgelight", New<CEdgeLightVideoImageEffect>},
    {"dilate", New<CDilateVideoImageEffect>},
    {"erode", New<CErodeVideoImageEffect>},
    {"stroke", New<CStrokeVideoImageEffect>},
    {"emboss", New<CEmbossVideoImageEffect>},
    {"relief", New<CReliefVideoImageEffect>},
    {"oilpainting", New<COilPaintingVideoImageEffect>},
    // Geometry and lenses
    {"reverse", New<CReverseVideoImageEffect>},
    {"tensile", New<CTensileVideoImageEffect>},
    {"spherize", New<CSpherizeVideoImageEffect>},
    {"rotate", New<CRotateVideoImageEffect>},
    {"mirrorinvert", New<CMirrorInvertVideoImageEffect>},
    {"tilereflect", New<CTileReflectVideoImageEffect>},
    {"atomize", New<CAtomizeVideoImageEffect>},
    {"magnifier", New<CMagnifierVideoImageEffect>},
    {"radiate", New<CRadiateVideoImageEffect>},
    // Overlays and blocks
    {"addnoise", New<CAddNoiseVideoImageEffect>},
    {"spotlight", New<CSpotlightVideoImageEffect>},
    {"portrait", New<CPortraitVideoImageEffect>},
    {"mosaic", New<CMosaicVideoImageEffect>},
    {"mirage", New<CMirageVideoImageEffect>},
    {"videowall", New<CWallVideoImageEffect>},
    // Transitions
    {"EffectNameJxFade", New<CJxFadeEffect>},
    {"EffectNameJxLeftRightMove", New<CJxLeftRightMoveEffect>},
    {"EffectNameJxCloseDoor", New<CJxCloseDoorEffect>},
    {"EffectNameJxTurn", New<CJxTurnEffect>},
    {"EffectNameJxBrokenBox", New<CJxBrokenBoxEffect>},
    {"EffectNameJxRoll", New<CJxRollEffect>},
    {"EffectNameJxShutter", New<CJxShutterEffect>},
    {"EffectNameJxClock", New<CJxClockEffect>},
    // Quarter turn and stereo
    {"EffectNameRotate90X", New<CRotate90X>},
    {"EffectName3DRenderEffect", New<CJX3DRenderEffect>},
    {"2D_3D_TransForm", New<CTrans2D3D>},
    // Menus
    {"menu_fullscreen", New<CFullScreen>},
    {"menu_layeredtitles", New<CLayeredTitles>},
    {"menu_common", New<CCommon>},
    {"submenu_common", New<CCommonSub>},
    {"instructionmenu_common", New<CCommomInstrction>},
    {"menu_memories", New<CMemories>},
    {"menu_memories2", New<CMemories2>},
    {"menu_specialoccasion", New<CSpecialOccasion>},
    {"menu_babyboy", New<CBabyBoy>},
    {"menu_babygirl", New<CBabyGirl>},
    {"menu_festival", New<CFestival>},
    {"submenu_festival", New<CFestivalSub>},
    {"instructionmenu_festival", New<CFestivalInstruction>},
    {"menu_pets", New<CPets>},
    {"menu_vignette", New<CVignette>},
    {"menu_rectangles", New<CRectangles>},
    {"menu_stacking", New<CStacking>},
    {"menu_resizingpanels", New<CResizingPanels>},
    {"menu_videowall", New<CVideoWall>},
    {"menu_oldage", New<COldAge>},
    {"menu_push", New<CPush>},
    {"menu_performance", New<CPerformance>},
    {"menu_travel", New<CTravel>},
    {"title", New<CTitle>},
    {"slide", New<CSlides>},
};

}  // namespace

// Names match exactly and by case: "title" constructs a CTitle, while "Title" matches no entry, so
// ErrNotFound is recorded and NULL returned. A NULL name is recorded as a bad pointer. `host` is
// passed on unchecked, so a constructor that uses it has to cope with what the host gave.
// Constructors run inside the guard, so what they raise also ends as NULL with a recorded error.
// The interface is spelled out as a template argument because it cannot be deduced from an array
// passed as a span. The new object is the caller's, as nothing here keeps it.
ZOLVAND_EXPORT IVideoProc* CreateVideoProc(IEffectHost* host, const char* name) {
  return CreateByName<IVideoProc>(kVideoEffects, host, name);
}

}  // namespace Zolvand
