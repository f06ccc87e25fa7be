// For effects that are defined on the picture's own pixels and take the chroma along: one kernel serves BGRA,
// luma and chroma.
#pragma once

#include <algorithm>
#include <type_traits>

#include "framework/imaging/frame_views.h"

namespace Zolvand {

// Columns or rows from `begin` up to, but without, `end`.
struct Interval {
  int32_t begin = 0;
  int32_t end = 0;

  bool Empty() const { return end <= begin; }
};

// A plane that is addressed by the picture's positions.
template <class T>
struct LumaDriven {
  View<T> samples;
  Size picture;
  ChromaShiftCode shift;
  int32_t index = 0;  // of the plane in its frame

  // The pixels that have a sample here.
  int32_t CoveredWidth() const { return std::min(picture.width, samples.width << shift.h); }
  int32_t CoveredHeight() const { return std::min(picture.height, samples.rows << shift.v); }

  // The sample to read for a position, which may lie anywhere; the plane must not be empty.
  int32_t NearestColumn(int64_t x) const {
    return static_cast<int32_t>(std::clamp<int64_t>(x >> shift.h, 0, samples.width - 1));
  }
  int32_t NearestRow(int64_t y) const {
    return static_cast<int32_t>(std::clamp<int64_t>(y >> shift.v, 0, samples.rows - 1));
  }

  // The last pixel of a sample's block; where each pixel writes the sample, this one's write survives.
  int32_t LastPixelOf(int32_t column) const { return std::min((column + 1) << shift.h, picture.width) - 1; }

  // Sets `sample = op(sample, x, the sample's column)` for each pixel x of row y in turn, so that a sample
  // changes once for each of its pixels. Pixels without a sample are skipped.
  template <class Op>
  void Apply(int32_t y, Interval columns, Op op) const {
    const ptrdiff_t begin = columns.begin;
    const ptrdiff_t end = std::min(columns.end, CoveredWidth());
    if (y >= CoveredHeight() || begin >= end) return;
    T* const row = samples.Row(y >> shift.v).data();
    const auto applyAt = [&](ptrdiff_t x, ptrdiff_t i) { row[i] = op(row[i], x, i); };
    // The usual shifts have loops of their own, which vectorise.
    if (std::is_same_v<T, Pixel> || shift.h == 0) {
      for (ptrdiff_t x = begin; x < end; ++x) applyAt(x, x);
    } else if (shift.h == 1) {
      if (begin % 2 != 0) applyAt(begin, begin / 2);
      for (ptrdiff_t i = (begin + 1) / 2; i < end / 2; ++i) row[i] = op(op(row[i], 2 * i, i), 2 * i + 1, i);
      if (end % 2 != 0) applyAt(end - 1, end / 2);
    } else {
      for (ptrdiff_t x = begin; x < end; ++x) applyAt(x, x >> shift.h);
    }
  }
};

// Calls `visit(LumaDriven<Pixel>)` for a BGRA frame, or `visit(LumaDriven<uint8_t>)` for each of Y, U and V:
// the samples that belong to some pixel, unless there are none.
template <class Visit>
void ForEachColorPlane(IRawVideoFrame& frame, Visit visit) {
  DispatchFormat(
      frame,
      [&](Pixels pixels) {
        visit(LumaDriven<Pixel>{pixels, pixels.Extent()});
      },
      [&](const YuvPlanes& planes) {
        const Size picture = planes.y.Extent();
        visit(LumaDriven<uint8_t>{planes.y, picture});
        if (planes.u.Empty()) return;
        visit(LumaDriven<uint8_t>{planes.u.Part(planes.ChromaInUse()), picture, planes.shift, 1});
        visit(LumaDriven<uint8_t>{planes.v.Part(planes.ChromaInUse()), picture, planes.shift, 2});
      });
}

}  // namespace Zolvand
