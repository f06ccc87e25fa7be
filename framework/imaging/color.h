// Pixels and colours.
#pragma once

#include <bit>
#include <cstdint>

namespace Zolvand {

static_assert(std::endian::native == std::endian::little, "a BGRA pixel is read as one little-endian word");

// One BGRA pixel. Loops over whole words vectorise best; packed, since a host's rows may start anywhere.
struct [[gnu::packed, gnu::may_alias]] Pixel {
  static constexpr uint32_t kColorBits = 0x00FFFFFF;
  static constexpr uint32_t kAlphaBits = 0xFF000000;

  uint32_t word;  // 0xAARRGGBB

  // Each channel must lie in 0..255.
  static constexpr Pixel Of(uint32_t b, uint32_t g, uint32_t r, uint32_t a) {
    return {b | g << 8 | r << 16 | a << 24};
  }

  constexpr int32_t B() const { return static_cast<int32_t>(word & 0xFF); }
  constexpr int32_t G() const { return static_cast<int32_t>(word >> 8 & 0xFF); }
  constexpr int32_t R() const { return static_cast<int32_t>(word >> 16 & 0xFF); }
  constexpr int32_t A() const { return static_cast<int32_t>(word >> 24); }

  // (B + G + R) / 3, by a multiplication that is exact for every sum of three bytes.
  constexpr int32_t Gray() const { return (B() + G() + R()) * 21846 >> 16; }

  // Another colour with this pixel's alpha, and the other way round.
  constexpr Pixel WithColor(uint32_t rgb) const { return {(word & kAlphaBits) | (rgb & kColorBits)}; }
  constexpr Pixel WithColor(uint32_t b, uint32_t g, uint32_t r) const {
    return WithColor(Of(b, g, r, 0).word);
  }
  constexpr Pixel WithAlpha(uint32_t a) const { return {(word & kColorBits) | a << 24}; }

  constexpr bool operator==(const Pixel& other) const { return word == other.word; }
};

inline constexpr Pixel kOpaqueBlack{Pixel::kAlphaBits};

inline constexpr uint8_t kBlackLuma = 16;
inline constexpr uint8_t kNeutralChroma = 128;

// Black's value in a plane of a YUV frame.
constexpr uint8_t BlackLevel(int plane) { return plane == 0 ? kBlackLuma : kNeutralChroma; }

struct Yuv {
  uint8_t y = kBlackLuma;
  uint8_t u = kNeutralChroma;
  uint8_t v = kNeutralChroma;

  constexpr uint8_t operator[](int plane) const { return plane == 0 ? y : plane == 1 ? u : v; }
};

// A colour property (0xRRGGBB) in BT.601 studio range. The results are truncated, so the order of the
// operations decides the bytes.
constexpr Yuv YuvOf(uint32_t rgb) {
  const Pixel color{rgb};
  const double r = color.R();
  const double g = color.G();
  const double b = color.B();
  return {static_cast<uint8_t>(0.257 * r + 0.504 * g + 0.098 * b + 16),
          static_cast<uint8_t>(0.439 * b - (0.148 * r + 0.291 * g) + 128),
          static_cast<uint8_t>(0.439 * r - 0.368 * g - 0.071 * b + 128)};
}

}  // namespace Zolvand
