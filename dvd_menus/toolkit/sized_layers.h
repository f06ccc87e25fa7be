// The entries of the common family, each scaled to a size of its own and shaped by its mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dvd_menus/toolkit/layers.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {

// The details in which the family draws its entries differently.
struct EntryRule {
  bool upright = false;       // a bottom-up entry is turned over; its mask never is
  bool zeroIsOpaque = false;  // a weight of exactly 0 shows an entry without a mask in full
  bool needsMap = false;      // an entry whose mask could not be scaled is left out, not drawn without it
};

inline constexpr EntryRule kCommonEntries{.zeroIsOpaque = true, .needsMap = true};

// A mask picture that belongs to no entry, but is scaled like the first entry's, and at the same moment.
struct ExtraMask {
  Clip picture;
  AlphaMap map;
};

class SizedLayers {
 public:
  // Replaces the entries with their scalers and maps; the sizes stay.
  void SetCount(int32_t count);
  size_t Count() const { return fittings_.size(); }

  // The list only grows, so the sizes that were set first stay in force.
  void AppendSizes(const std::string& list);
  // Nothing when the list ends before this pair.
  std::optional<Size> SizeAt(size_t index) const;

  // These bring an entry to its size in 4:2:0, and its mask to that size in BGRA. Without a size there is no
  // converter. `index` must be below Count.
  Converter& Scaler(size_t index) { return Aim(fittings_[index].scaler, PixelFormatYUV420P, index); }
  Converter& MaskScaler(size_t index) { return Aim(fittings_[index].maskScaler, PixelFormatBGRA, index); }
  AlphaMap& Map(size_t index) { return fittings_[index].map; }

  // Draws the entries at their standard positions and weights, through the alpha of their masks' first
  // frames. Stops with false at a clip that gives no frame, or when `extra` cannot be scaled.
  bool Draw(const Picture& canvas, int32_t frameNumber, const EntryRule& rule, ExtraMask* extra = nullptr);

  Layers layers;

 private:
  struct Fitting {
    Converter scaler;
    Converter maskScaler;
    AlphaMap map;
    IRawVideoFrame* scaled = nullptr;  // the last result of `scaler` in Draw; a picture is scaled only once
  };

  Converter& Aim(Converter& converter, PixelFormat format, size_t index) const;

  std::vector<int32_t> sizes_;
  std::vector<Fitting> fittings_;  // one for each entry
};

}  // namespace Zolvand
