#pragma once

#include <string>
#include <vector>

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// Stretches a band of rows, of columns or both, and squeezes the rest so that the picture keeps its size.
class CTensileVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  struct Band {
    bool enabled = false;
    uint32_t begin = 0;
    uint32_t end = 0;
    double scale = 0;
  };

  // For each row and column of a plane, the one that it is taken from. Without entries, the columns stay in
  // place; so do the rows beyond the last entry.
  struct Maps {
    std::vector<int32_t> rows;
    std::vector<int32_t> columns;
  };

  CTensileVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  void BindBand(const std::string& name, const std::string& axis, Band& band);
  bool BuildMaps(Size size);

  Band rows_;
  Band columns_;
  Maps maps_;
  Scratch<uint8_t> source_;
};

}  // namespace Zolvand
