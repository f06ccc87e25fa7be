#include "video_effects/geometry/CReverseVideoImageEffect.h"

#include <span>
#include <utility>

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

void Exchange(uint8_t& a, uint8_t& b) { std::swap(a, b); }

// Word by word, since copies of the whole structure do not vectorise.
void Exchange(Pixel& a, Pixel& b) {
  const uint32_t word = a.word;
  a.word = b.word;
  b.word = word;
}

template <class T>
void SwapRows(std::span<T> a, std::span<T> b) {
  for (size_t x = 0; x < a.size(); ++x) Exchange(a[x], b[x]);
}

// Exchanges the first element of `a` with the last of `b`, and so on.
template <class T>
void SwapReversed(std::span<T> a, std::span<T> b) {
  for (size_t x = 0; x < a.size(); ++x) Exchange(a[x], b[b.size() - 1 - x]);
}

template <class T>
void MirrorRow(std::span<T> row) {
  SwapReversed(row.first(row.size() / 2), row.last(row.size() / 2));
}

template <class T>
void Flip(View<T> view, bool mirror, bool vertical) {
  Vectorized([=] {
    const int32_t pairs = vertical ? view.rows / 2 : 0;
    for (int32_t y = 0; y < pairs; ++y) {
      if (mirror) {
        SwapReversed(view.Row(y), view.Row(view.rows - 1 - y));
      } else {
        SwapRows(view.Row(y), view.Row(view.rows - 1 - y));
      }
    }
    if (!mirror) return;
    for (int32_t y = pairs; y < view.rows - pairs; ++y) MirrorRow(view.Row(y));
  });
}

}  // namespace

CReverseVideoImageEffect::CReverseVideoImageEffect() : CBasedVideoImageEffect("reverse") {
  BindInt("mirror", "0", [this](int32_t value) { mirror_ = value == 1; });
  BindInt("vertical", "0", [this](int32_t value) { vertical_ = value == 1; });
}

void CReverseVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  DispatchFormat(
      *frame, [&](Pixels pixels) { Flip(pixels, mirror_, vertical_); },
      [&](const YuvPlanes& planes) {
        for (const Plane plane : planes.All()) Flip(plane, mirror_, vertical_);
      });
}

}  // namespace Zolvand
