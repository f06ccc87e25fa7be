// The addition sources: the pictures and clips, with their masks, that a theme lays over its background.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "dvd_menus/toolkit/dvd_effects_utils.h"

namespace Zolvand {

// A list property with one or two items for each entry.
struct LayerList {
  const char* name;
  bool (*parse)(AdditionSources* records, const std::string& list);
};

inline constexpr LayerList kIsImageList{"isAdditionSourceImages", ParseIsImageList};
inline constexpr LayerList kStartPositions{"startPositions", ParseStartPositions};
inline constexpr LayerList kEndPositions{"endPositions", ParseEndPositions};
inline constexpr LayerList kMoveFormulas{"moveFormulas", ParseMoveFormulas};
inline constexpr LayerList kMoveSpeeds{"moveSpeeds", ParseMoveSpeeds};
inline constexpr LayerList kStartTrans{"startTrans", ParseStartTrans};
inline constexpr LayerList kEndTrans{"endTrans", ParseEndTrans};
inline constexpr LayerList kFadeSpeeds{"fadeSpeeds", ParseFadeSpeeds};

inline constexpr LayerList kAllLayerLists[] = {kIsImageList, kStartPositions, kEndPositions, kMoveFormulas,
                                               kMoveSpeeds,  kStartTrans,     kEndTrans,     kFadeSpeeds};

// The details in which themes open their entries differently.
struct OpenRule {
  bool needsAllMasks = false;     // nothing is opened unless each entry has a mask path
  bool masksArePictures = false;  // those of clip entries too, which are otherwise clips and not read
  bool rewindsMasks = true;       // after a mask picture has been read
  bool opensPictures = true;      // otherwise picture entries are left out
};

class Layers {
 public:
  // Replaces the entries by `count` blank ones; a count that cannot be allocated leaves no records at all.
  void SetCount(int32_t count);

  // NULL until the count is set.
  AdditionSources* Records() { return records_ ? &*records_ : nullptr; }
  // NULL when there is no such entry.
  AdditionSource* Find(size_t index) {
    return records_ && index < records_->size() ? &(*records_)[index] : nullptr;
  }

  // What an entry's source or mask delivered last; NULL also when there is no such entry.
  IRawVideoFrame* SourceFrame(size_t index) { return Find(index) ? Find(index)->source.Frame() : nullptr; }
  IRawVideoFrame* MaskFrame(size_t index) { return Find(index) ? Find(index)->mask.Frame() : nullptr; }

  // Opens the entries, unless the number of paths is not theirs. A picture is read and rewound, a clip only
  // opened.
  void Open(IEffectHost* host, const OpenRule& rule = {});

  std::string paths;
  std::string maskPaths;

 private:
  std::optional<AdditionSources> records_;
};

// Where an entry is on a frame, before any limit: x moves by the speed, and y by a formula of that x.
Point FreePosition(const AdditionSource& entry, int32_t frameNumber);
// That, held at the end position in the direction from start to end.
Point StandardPosition(const AdditionSource& entry, int32_t frameNumber);
// The entry's weight when it has been fading for so many frames.
double StandardWeight(const AdditionSource& entry, int32_t frames);

}  // namespace Zolvand
