#include "video_effects/neighborhood/CDilateVideoImageEffect.h"

#include <algorithm>

namespace Zolvand {
namespace {

// The result lands in a corner of its window, which shifts the picture; stored projects rely on it.
constexpr Placement kBottomLeft{1, {-1, 1}};

constexpr auto kMaximum = [](Window<uint8_t> v) {
  const auto of = [](uint8_t a, uint8_t b, uint8_t c) { return std::max(std::max(a, b), c); };
  return of(of(v.nw, v.n, v.ne), of(v.w, v.center, v.e), of(v.sw, v.s, v.se));
};

}  // namespace

void CDilateVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  walker_.Filter(*frame, kBottomLeft, Alpha::Kept, kMaximum);
}

}  // namespace Zolvand
