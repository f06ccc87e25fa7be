// The text of an instruction page: one caption, broken into lines that fit the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dvd_menus/toolkit/captions.h"

namespace Zolvand {

class Instruction {
 public:
  explicit Instruction(IEffectHost* host) : renderer_(host) {}

  // Renders the whole text to measure it, and wraps it when it is wider than `pageWidth`. False, with no
  // lines to draw, when the description or the rendering fails.
  bool Build(int32_t pageWidth);
  const TextInfo& Info() const { return whole_.info; }

  // Makes the converter for a canvas; false when there is none.
  bool Prepare(IRawVideoFrame& canvas) { return renderer_.Prepare(canvas); }
  // Has the host render each line anew, and draws them one below the other from column `x`.
  void Draw(IRawVideoFrame& canvas, int32_t x, double weight);

  std::string description;

 private:
  TextRenderer renderer_;
  TextItem whole_;
  int32_t lineHeight_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace Zolvand
