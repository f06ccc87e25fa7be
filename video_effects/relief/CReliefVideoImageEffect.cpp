#include "video_effects/relief/CReliefVideoImageEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

Factor256 Weight(double radians) { return Factor256(Trunc(std::cos(radians) * 256)); }

// Each term is rounded down by itself.
auto LightFrom(int32_t degrees) {
  using std::numbers::pi;
  const double a = 2.0 * degrees * pi / 360;
  const Window<Factor256> k{Weight(a + pi / 4), Weight(a + pi / 2), Weight(a + 3 * pi / 4),  //
                            Weight(a),          Weight(0),          Weight(a + pi),          //
                            Weight(a - pi / 4), Weight(a - pi / 2), Weight(a - 3 * pi / 4)};
  return [k](Window<int16_t> v) {
    return ClampByte(static_cast<int16_t>(k.nw(v.nw) + k.n(v.n) + k.ne(v.ne) + k.w(v.w) + v.center +
                                          k.e(v.e) + k.sw(v.sw) + k.s(v.s) + k.se(v.se)));
  };
}

// Each pixel takes the alpha of the last one in its window: the one below and to the right, or the nearest.
void ShiftAlpha(Pixels pixels) {
  Vectorized([=] {
    for (int32_t y = 0; y < pixels.rows; ++y) {
      const auto row = pixels.Row(y);
      const auto below = pixels.Row(std::min(y + 1, pixels.rows - 1));
      for (size_t x = 0; x < row.size() - 1; ++x) row[x] = row[x].WithAlpha(below[x + 1].A());
      row.back() = row.back().WithAlpha(below.back().A());
    }
  });
}

}  // namespace

CReliefVideoImageEffect::CReliefVideoImageEffect() : CBasedVideoImageEffect("relief") {
  Bind("relief_angle", "40", degrees_);
}

void CReliefVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  walker_.Filter(*frame, kEverywhere, Alpha::Kept, LightFrom(degrees_));
  DispatchFormat(*frame, ShiftAlpha, [](const YuvPlanes&) {});
}

}  // namespace Zolvand
