// (from * (256 - weight) + to * weight) >> 8, for weights of 0 to 256.
#pragma once

#include <cstdint>

#include "framework/imaging/color.h"

namespace Zolvand {

inline constexpr uint16_t kFullWeight = 256;

constexpr uint8_t Mix256(uint8_t from, uint8_t to, uint16_t weight) {
  return static_cast<uint8_t>(static_cast<uint16_t>(from * (kFullWeight - weight) + to * weight) >> 8);
}

// All four bytes, two at a time.
constexpr Pixel Mix256(Pixel from, Pixel to, uint16_t weight) {
  constexpr uint32_t kEvenBytes = 0x00FF00FF;
  const auto mixed = [=](int shift) {
    return (from.word >> shift & kEvenBytes) * (kFullWeight - weight) +
           (to.word >> shift & kEvenBytes) * weight;
  };
  return {(mixed(0) >> 8 & kEvenBytes) | (mixed(8) & ~kEvenBytes)};
}

}  // namespace Zolvand
