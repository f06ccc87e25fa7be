// The menus' arithmetic on one sample. Each part of a mix is truncated by itself, so even white over white
// may lose a level; stored menus look that way.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/arithmetic.h"
#include "framework/imaging/color.h"

namespace Zolvand {

// A part keeps its low eight bits, which matters only for a weight outside 0..1.
constexpr uint8_t Mix(uint8_t first, double firstWeight, uint8_t second, double secondWeight) {
  const int32_t sum = (Trunc(first * firstWeight) & 0xFF) + (Trunc(second * secondWeight) & 0xFF);
  return static_cast<uint8_t>(std::min(sum, 255));
}

constexpr uint8_t WeightedBlend(uint8_t over, uint8_t under, double weight) {
  return Mix(over, weight, under, 1 - weight);
}

// The weighted blend of B, G and R; the alpha is that of `under`.
constexpr Pixel BlendColor(Pixel over, Pixel under, double weight) {
  return under.WithColor(WeightedBlend(over.B(), under.B(), weight),
                         WeightedBlend(over.G(), under.G(), weight),
                         WeightedBlend(over.R(), under.R(), weight));
}

// The weight that a byte of a mask stands for.
constexpr double MaskWeight(uint8_t mask) { return mask / 255.0; }

// First through the mask, then with the layer's own weight.
constexpr uint8_t MaskedBlend(uint8_t over, uint8_t under, uint8_t mask, double weight) {
  return WeightedBlend(WeightedBlend(over, under, MaskWeight(mask)), under, weight);
}

}  // namespace Zolvand
