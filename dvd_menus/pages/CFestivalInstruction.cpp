/*
 * Lays out a text once for the menu's width and blends it over the frame, with a strength that
 * depends on the frame number.
 */
#include "dvd_menus/pages/CFestivalInstruction.h"

#include "dvd_menus/toolkit/motion.h"

namespace Zolvand {
namespace {

// The description's own start frame, motion and fade count for nothing.
constexpr int32_t kFirstFadingFrame = 73;
constexpr int32_t kLastFadingFrame = 92;

}  // namespace

CFestivalInstruction::CFestivalInstruction(IEffectHost* host)
    : CMenuEffect("instructionmenu_festival", host), instruction_(host) {
  Bind("textInfos", instruction_.description);
}

bool CFestivalInstruction::Initialize() { return instruction_.Build(MenuSize().width); }

void CFestivalInstruction::Draw(IRawVideoFrame& frame) {
  // Preparing comes first, so a frame for which it fails is not counted and the fade waits.
  if (!instruction_.Prepare(frame) || CountFrame() < kFirstFadingFrame) return;
  instruction_.Draw(frame, instruction_.Info().x, FadeEndingAt(kLastFadingFrame, FrameNumber()));
}

}  // namespace Zolvand
