// The slide show's transitions beside the toolkit's CrossFade. Each draws one frame from two pictures of the
// output's size, alpha included.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/imaging/view.h"

namespace Zolvand {

// A hand sweeps clockwise from twelve, for 0 to 360 degrees.
void ClockWipe(Pixels base, Pixels out, Pixels revealed, double degrees);

// The blocks of a square grid that RandomBlocks has revealed so far.
class RevealedMap {
 public:
  // Finer grids get this one, whose blocks are single pixels on a full HD frame.
  static constexpr int32_t kMaxSide = 2048;

  void Clear() { side_ = 0; }
  // Reveals one more random block in every other row, from row `parity`. Another `side` starts afresh.
  void Reveal(int32_t parity, int32_t side);
  bool Has(int32_t column, int32_t row) const { return blocks_[row * side_ + column]; }

 private:
  int32_t side_ = 0;
  std::vector<bool> blocks_;
  std::vector<int32_t> countInRow_;
};

// Reveals further blocks of a `side` x `side` grid, and draws all that are revealed. `side` is at least 1.
void RandomBlocks(Pixels base, Pixels out, Pixels revealed, RevealedMap& map, int32_t parity, int32_t side);

// Lays `count` blocks over the base, in a spiral that runs inward from the bottom left corner.
inline constexpr int32_t kSpiralBlocks = 36;
void SpiralBlocks(Pixels blocks, Pixels out, Pixels base, int32_t count);

// The base has rolled up as far as `column`, and uncovered `left`.
inline constexpr int32_t kCurlWidth = 40;
void CurlStrip(Pixels left, Pixels out, Pixels base, int32_t column);

// Strips of the new picture move in from the left with gaps between them, and then close up.
inline constexpr int32_t kStripSteps = 38;
void Strips(Pixels base, Pixels out, Pixels strips, int32_t step);

enum class Card { FoldsAway, Unfolds };

// A card turns about its horizontal middle line: `first` folds away, or `second` unfolds. `openness` runs
// from 0, edge on, to 1, flat. Around the card `out` stays as it is.
void PerspectiveTransition(Pixels first, Pixels out, Pixels second, double openness, Card mode);

}  // namespace Zolvand
