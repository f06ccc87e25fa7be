#include "video_effects/neighborhood/CErodeVideoImageEffect.h"

#include <algorithm>

namespace Zolvand {
namespace {

// The result lands in a corner of its window, which shifts the picture; stored projects rely on it.
constexpr Placement kTopLeft{1, {-1, -1}};

constexpr auto kMinimum = [](Window<uint8_t> v) {
  const auto of = [](uint8_t a, uint8_t b, uint8_t c) { return std::min(std::min(a, b), c); };
  return of(of(v.nw, v.n, v.ne), of(v.w, v.center, v.e), of(v.sw, v.s, v.se));
};

}  // namespace

void CErodeVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  walker_.Filter(*frame, kTopLeft, Alpha::Kept, kMinimum);
}

}  // namespace Zolvand
