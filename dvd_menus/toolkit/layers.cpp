/*
 * Holds a theme's entries, opens them from two path lists matched by index, and works out an
 * entry's place and weight from a frame number. SetCount and the parsing of the image flags have
 * to come before Open, which relies on both.
 */
#include "dvd_menus/toolkit/layers.h"

#include <vector>

#include "dvd_menus/toolkit/motion.h"

namespace Zolvand {
namespace {

Clip OpenEntry(IEffectHost* host, const std::string& path, bool asPicture, bool rewind) {
  if (!asPicture) return Clip::Open(host, path);
  Clip picture = Clip::Still(host, path);
  if (rewind) picture.Seek(0);
  return picture;
}

}  // namespace

void Layers::SetCount(int32_t count) {
  records_.reset();
  if (IsAllocatable(count)) records_.emplace(static_cast<size_t>(count));
}

void Layers::Open(IEffectHost* host, const OpenRule& rule) {
  const std::vector<std::string> sources = ListItems(paths);
  const std::vector<std::string> masks = ListItems(maskPaths);
  if (!records_ || sources.size() != records_->size()) return;
  if (rule.needsAllMasks && masks.size() != sources.size()) return;
  for (size_t i = 0; i < sources.size(); ++i) {
    AdditionSource& entry = (*records_)[i];
    if (entry.isImage && !rule.opensPictures) continue;
    entry.source = OpenEntry(host, sources[i], entry.isImage, true);
    // Where masks may be fewer than sources, the entries past the last mask keep the one they had.
    if (i < masks.size()) {
      entry.mask = OpenEntry(host, masks[i], entry.isImage || rule.masksArePictures, rule.rewindsMasks);
    }
  }
}

Point FreePosition(const AdditionSource& entry, int32_t frameNumber) {
  const int32_t x = Advance(entry.start.x, entry.moveSpeed, frameNumber);
  // With x = 20, K = 1, B = 0, frame 5 and a start y of 20, y is 20 * 5 + 20 = 120.
  return {x, Trunc((x * entry.formulaK + entry.formulaB) * frameNumber + entry.start.y)};
}

Point StandardPosition(const AdditionSource& entry, int32_t frameNumber) {
  const Point free = FreePosition(entry, frameNumber);
  // Each axis is held by itself, after y was computed from the x that is not held yet.
  return {HoldAt(free.x, entry.end.x, entry.start.x <= entry.end.x),
          HoldAt(free.y, entry.end.y, entry.start.y <= entry.end.y)};
}

double StandardWeight(const AdditionSource& entry, int32_t frames) {
  return FadeWeight(Advance(entry.startTrans, entry.fadeSpeed, frames), entry.endTrans);
}

}  // namespace Zolvand
