// The walk that all 3x3 filters share, so that each is only its arithmetic on nine values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/scratch.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {

// A sample of one channel and its eight neighbours, by compass point. `Lane` is the type that the filter
// computes in; the walk widens each sample once instead of nine times.
template <class Lane>
struct Window {
  Lane nw, n, ne;
  Lane w, center, e;
  Lane sw, s, se;
};

// Which windows are visited, and where their results go.
struct Placement {
  int32_t border;  // the pixels at each edge that are no window's centre
  Point offset;    // from the centre to the result; no more than the border
};

inline constexpr Placement kInterior{1, {}};
// Samples beyond the picture read as 0.
inline constexpr Placement kEverywhere{0, {}};

enum class Alpha { Filtered, Kept };

// Filters a picture in place. Every window holds input values, since it is read from copies of three rows.
template <class Lane>
class WindowWalker {
 public:
  // `op` is a lambda or function object from a Window<Lane> to a byte.
  template <class Op>
  void Filter(Plane plane, Placement placement, Op op) {
    Walk(plane, placement, [op](std::span<uint8_t> out, Rows in) { FilterRow<1>(out, in, op); });
  }

  template <class Op>
  void Filter(Pixels pixels, Placement placement, Alpha alpha, Op op) {
    Pixel* const results = results_.TakeRow(pixels.width).data();
    Walk(pixels, placement, [=](std::span<Pixel> out, Rows in) {
      Pixel* const filtered = alpha == Alpha::Kept ? results : out.data();
      FilterRow<sizeof(Pixel)>({reinterpret_cast<uint8_t*>(filtered), out.size_bytes()}, in, op);
      if (alpha == Alpha::Filtered) return;
      for (size_t x = 0; x < out.size(); ++x) out[x] = out[x].WithColor(results[x].word);
    });
  }

  // Filters the colour of a frame in any of the filters' formats, and its alpha if asked to.
  template <class Op>
  void Filter(IRawVideoFrame& frame, Placement placement, Alpha alpha, Op op) {
    DispatchFormat(
        frame, [&](Pixels pixels) { Filter(pixels, placement, alpha, op); },
        [&](const YuvPlanes& planes) {
          for (const Plane plane : planes.Color()) Filter(plane, placement, op);
          if (alpha == Alpha::Filtered) Filter(planes.alpha, placement, op);
        });
  }

 private:
  struct Rows {
    Lane* above;
    Lane* middle;
    Lane* below;

    Rows operator+(ptrdiff_t samples) const { return {above + samples, middle + samples, below + samples}; }
  };

  // Neighbours in a row lie `step` samples apart.
  template <ptrdiff_t step, class Op>
  static void FilterRow(std::span<uint8_t> out, Rows in, Op op) {
    const auto [above, middle, below] = in;
    for (ptrdiff_t x = 0; x < std::ssize(out); ++x) {
      out[x] = op(Window<Lane>{above[x - step], above[x], above[x + step],     //
                               middle[x - step], middle[x], middle[x + step],  //
                               below[x - step], below[x], below[x + step]});
    }
  }

  // Calls `filterRow(results, input rows at the first centre)` from the top down.
  template <class T, class RowOp>
  void Walk(View<T> picture, Placement placement, RowOp filterRow) {
    const int32_t border = placement.border;
    const View<T> target = picture.Part(Rect{border + placement.offset.x, border + placement.offset.y,
                                             picture.width - 2 * border, picture.rows - 2 * border});
    if (target.Empty()) return;
    const Plane bytes = ViewAs<uint8_t>(picture);
    const Rows blank = BlankRows(bytes.width);
    Vectorized([=] {
      Rows rows = blank;
      const auto advanceTo = [&](int32_t y) {
        rows = {rows.middle, rows.below, rows.above};
        if (y < bytes.rows) {
          std::copy_n(bytes.Row(y).data(), bytes.width, rows.below);
        } else {
          std::fill_n(rows.below, bytes.width, 0);
        }
      };
      for (int32_t y = 0; y <= border; ++y) advanceTo(y);
      for (int32_t y = 0; y < target.rows; ++y) {
        advanceTo(border + y + 1);
        filterRow(target.Row(y), rows + border * ptrdiff_t{sizeof(T)});
      }
    });
  }

  // Three rows of zeros that start on cache lines and may be read a pixel beyond either end.
  Rows BlankRows(int32_t width) {
    constexpr int32_t kMargin = 64;
    const View<Lane> ring = ring_.Take({Saturate((int64_t{width} / kMargin + 3) * kMargin), 3});
    Fill(ring, 0);
    return Rows{ring.Row(0).data(), ring.Row(1).data(), ring.Row(2).data()} + kMargin;
  }

  Scratch<Lane> ring_;
  Scratch<Pixel> results_;
};

// The repeatable filters take no more passes than this, so that no count can hang the host.
inline constexpr int32_t kMaxPasses = 1000;

// |a - b| in the form that stays within byte lanes.
constexpr uint8_t Distance(uint8_t a, uint8_t b) { return std::max(a, b) - std::min(a, b); }

}  // namespace Zolvand
