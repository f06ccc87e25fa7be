/*
 * Builds the list of benchmark cases from the names of the video and audio effects. Each name is
 * sorted into a family and looked up in a table of rivals and ceilings; the family then decides
 * the formats, the size and the default ceiling. A menu or an audio effect gives one case, any
 * other effect one for 4:2:0 and one for BGRA.
 */
#include "bench/cases.h"

#include <algorithm>
#include <regex>
#include <string_view>

#include "effect_names.h"

namespace Zolvand::Bench {
namespace {

constexpr Size kMenuSize{720, 540};
constexpr double kFrameEffectCeiling = 60;
constexpr double kMenuCeiling = 400;

// A rival treats the planes that the effect treats and no others, with its cheapest options for the job.
// Those that change over time last two seconds, as the examples do.
struct Targets {
  // The key of the table. A rival left empty means that there is none for that format.
  std::string_view effect;
  const char* yuvRival = "";
  const char* bgraRival = "";
  const char* audioRival = "";
  std::optional<double> ceiling;  // where it is not the family's
};

// clang-format off
constexpr Targets kTargets[] = {
    {"invert", "negate", "negate"},
    {"gray", "hue=s=0", "colorchannelmixer=.33:.33:.33:0:.33:.33:.33:0:.33:.33:.33"},
    {"brightness_contrast", "eq=brightness=.15:contrast=1.3:saturation=.75"},
    {"colorfilter", "", "colorkey=0x00FF00:.24"},
    {"reverse", "hflip", "hflip"},
    {"directfadeout", "fade=out:d=2", "fade=out:d=2"},
    {"simple_gauss_blur", "convolution=1 2 1 2 4 2 1 2 1:1 2 1 2 4 2 1 2 1:1 2 1 2 4 2 1 2 1"},
    {"simple_laplacian_sharpen",
     "convolution=-1 -1 -1 -1 9 -1 -1 -1 -1:-1 -1 -1 -1 9 -1 -1 -1 -1:-1 -1 -1 -1 9 -1 -1 -1 -1"},
    {"relief", "convolution=-1 -1 0 -1 1 1 0 1 1:-1 -1 0 -1 1 1 0 1 1:-1 -1 0 -1 1 1 0 1 1"},
    {"emboss", "convolution=-4 0 0 0 4 0 0 0 0:-4 0 0 0 4 0 0 0 0:-4 0 0 0 4 0 0 0 0"
               ":0rdiv=1:1rdiv=1:2rdiv=1:0bias=128:1bias=128:2bias=128"},
    {"edgelight", "roberts=scale=3"},
    {"dilate", "dilation"},
    {"erode", "erosion"},
    {"mosaic", "pixelize=16:16"},
    {"addnoise", "noise=c0s=30:c0f=t+u"},
    {"mirrorinvert", "lenscorrection=k1=-.2"},
    {"spotlight", "vignette=dither=0"},
    {.effect = "radiate", .ceiling = 400},
    {.effect = "oilpainting", .ceiling = 800},

    {"EffectNameJxFade", "", "xfade=fade:2"},
    {"EffectNameJxLeftRightMove", "", "xfade=slideleft:2"},
    {"EffectNameJxCloseDoor", "", "xfade=vertclose:2"},
    {"EffectNameJxClock", "", "xfade=radial:2"},
    {"EffectNameJxTurn", "", "xfade=squeezeh:2"},
    {"EffectNameRotate90X", "scale=1080:608,transpose=clock,pad=1920:1080:656:0"},
    {.effect = "2D_3D_TransForm", .ceiling = 300},

    // The themes that compose in BGRA.
    {.effect = "menu_travel", .ceiling = 1000},
    {.effect = "menu_rectangles", .ceiling = 1000},
    {.effect = "menu_oldage", .ceiling = 1000},
    {.effect = "menu_performance", .ceiling = 1000},

    {.effect = "audio_volume", .audioRival = "volume=.5:precision=fixed"},
    {.effect = "audio_fader", .audioRival = "afade=in:d=2"},
};
// clang-format on

Targets TargetsOf(std::string_view effect) {
  const auto* found = std::ranges::find(kTargets, effect, &Targets::effect);
  // An effect that is not in the table has no rivals and takes the ceiling of its family.
  return found == std::end(kTargets) ? Targets{} : *found;
}

Family FamilyOf(const std::string& effect) {
  // Menus are told apart first, and by "menu_" anywhere in the name; transitions are known by how
  // the name starts. Whatever matches neither is a filter, so a new effect with an unusual name
  // lands there.
  if (effect.find("menu_") != std::string::npos || effect == "title" || effect == "slide") {
    return Family::Menu;
  }
  return effect.starts_with("EffectName") || effect == "2D_3D_TransForm" ? Family::Transition
                                                                         : Family::Filter;
}

void AddVideoCases(std::vector<Case>& cases, const std::string& effect) {
  const Family family = FamilyOf(effect);
  const Targets targets = TargetsOf(effect);
  if (family == Family::Menu) {
    const PixelFormat format = effect == "slide" ? PixelFormatBGRA : PixelFormatYUV420P;
    // The rival is left out and so stays empty: menus are held to a ceiling only. That is 1000 for
    // menu_travel, from the table, and 400 for title, which has no entry.
    cases.push_back({effect, family, format, kMenuSize, targets.ceiling.value_or(kMenuCeiling)});
    return;
  }
  // Holds a value in every case, 400 for radiate and 60 for invert. It is an optional so that the
  // choice below can also yield none.
  const std::optional<double> ceiling = targets.ceiling.value_or(kFrameEffectCeiling);
  // A blend of two pictures works in BGRA, so its time on 4:2:0 is mostly the platform's.
  const bool blendsPictures = effect.starts_with("EffectNameJx");
  // A picture blend gets no ceiling here but keeps the one on its BGRA case.
  cases.push_back({effect, family, PixelFormatYUV420P, kFullHd, blendsPictures ? std::nullopt : ceiling,
                   targets.yuvRival});
  cases.push_back({effect, family, PixelFormatBGRA, kFullHd, ceiling, targets.bgraRival});
}

}  // namespace

std::string Case::FormatName() const {
  // Audio cases leave the format at its default, which says nothing about them, so the family has
  // to be asked first.
  if (family == Family::Audio) return "s16";
  return format == PixelFormatBGRA ? "bgra" : "yuv420p";
}

// Cuts from each equals sign to the next comma, so
// "scale=1080:608,transpose=clock,pad=1920:1080:656:0" becomes "scale,transpose,pad".
std::string Case::RivalName() const { return std::regex_replace(rival, std::regex("=[^,]*"), ""); }

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const std::string& effect : VideoEffectNames()) AddVideoCases(cases, effect);
  for (const std::string& effect : AudioEffectNames()) {
    cases.push_back({.effect = effect, .family = Family::Audio, .rival = TargetsOf(effect).audioRival});
  }
  // Families come in the order of their enumerators. The sort is stable, so within a family the
  // effects keep the order of the name lists, and the 4:2:0 case of an effect stays ahead of its
  // BGRA case.
  std::ranges::stable_sort(cases, {}, &Case::family);
  return cases;
}

}  // namespace Zolvand::Bench
