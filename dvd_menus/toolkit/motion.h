// Motion and fades as functions of a menu's frame number, with a defined result for every input.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/arithmetic.h"
#include "framework/imaging/view.h"

namespace Zolvand {

// start + speed * frames, in 32 bits.
constexpr int32_t Advance(int32_t start, int32_t speed, int32_t frames) {
  return WrappingAdd(start, WrappingMul(speed, frames));
}

// Keeps `value` from passing `end` on its way up or down.
constexpr int32_t HoldAt(int32_t value, int32_t end, bool rising) {
  return rising ? std::min(value, end) : std::max(value, end);
}

// Limits that hold in fixed directions, wherever the motion starts and whichever way it goes.
constexpr Point HoldRightAndUp(Point at, Point end) { return {std::min(at.x, end.x), std::max(at.y, end.y)}; }
constexpr Point HoldLeftAndUp(Point at, Point end) { return {std::max(at.x, end.x), std::max(at.y, end.y)}; }

// Each frame moves x by `speed` and y by speed * k + b.
constexpr Point StraightPosition(Point start, int32_t speed, double k, double b, int32_t frames) {
  return {Advance(start.x, speed, frames), Trunc((speed * k + b) * frames + start.y)};
}

// A frame number that runs a motion backward, so that positive speeds and formulas lead left and up.
constexpr int32_t Backward(int32_t frames) { return WrappingSub(0, frames); }

// At most 1, but not bounded below. A fade without an end value is complete.
constexpr double FadeWeight(double progress, int32_t endTrans) {
  return endTrans == 0 ? 1 : std::min(progress / endTrans, 1.0);
}

// Rises by twentieths and reaches 1 on `lastFrame`; negative before the fade begins.
constexpr double FadeEndingAt(int64_t lastFrame, int32_t frame) {
  return frame > lastFrame ? 1 : 1 - static_cast<double>(lastFrame - frame) / 20.0;
}

}  // namespace Zolvand
