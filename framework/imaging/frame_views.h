// From a frame, whoever made it, to views of its planes.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "framework/imaging/view.h"
#include "zolvand/platform.h"
#include "zolvand/video_frame.h"

namespace Zolvand {

Size SizeOf(IRawVideoFrame& frame);

// Empty when the frame has no such plane, or the plane has no samples.
Plane PlaneOf(IRawVideoFrame& frame, int32_t index);

// The pixels of a BGRA frame.
inline Pixels PixelsOf(IRawVideoFrame& frame) { return ViewAs<Pixel>(PlaneOf(frame, 0)); }

// Copies what views of two frames both hold, a row at a time with the platform's copy; the bytes behind the
// rows stay. The views must not overlap.
template <class T>
void CopyRows(View<T> dst, View<T> src) {
  const Size size = CommonSize(dst.Extent(), src.Extent());
  if (size.Empty()) return;
  // No more than the line bytes of a plane, which are an int32.
  const auto bytes = static_cast<int32_t>(size.width * sizeof(T));
  for (int32_t y = 0; y < size.height; ++y) ZolvandMemCopy(dst.Row(y).data(), src.Row(y).data(), bytes);
}

// Copies the planes of a frame into another of the same format, as far as both hold them. Planes of one shape
// go as a block, with their padding, and the others by `CopyRows`.
void CopyPlanes(IRawVideoFrame& dst, IRawVideoFrame& src);

// The chroma sample of luma position (x, y) is (x >> h, y >> v).
struct ChromaShiftCode {
  int32_t h = 0;
  int32_t v = 0;

  bool operator==(const ChromaShiftCode&) const = default;
};

// The samples of a subsampled plane whose blocks hold any of `pixels`.
inline Rect SamplesUnder(Rect pixels, ChromaShiftCode shift) {
  if (pixels.Empty()) return {};
  const Point first{pixels.x >> shift.h, pixels.y >> shift.v};
  const Point last{(pixels.x + pixels.width - 1) >> shift.h, (pixels.y + pixels.height - 1) >> shift.v};
  return {first.x, first.y, last.x - first.x + 1, last.y - first.y + 1};
}

// The planes of a YUV frame. U and V have one size. It is usually rounded down, so the last luma columns and
// rows may have no chroma sample: skip such a write, and take the nearest sample for such a read.
struct YuvPlanes {
  Plane y;
  Plane u;
  Plane v;
  Plane alpha;  // empty in a format without one
  ChromaShiftCode shift;

  std::array<Plane, 3> Color() const { return {y, u, v}; }
  std::array<Plane, 4> All() const { return {y, u, v, alpha}; }

  // The part of the chroma planes that belongs to some luma pixel.
  Size ChromaInUse() const {
    const auto blocks = [](int32_t luma, int32_t bits) { return luma == 0 ? 0 : ((luma - 1) >> bits) + 1; };
    return CommonSize(u.Extent(), {blocks(y.width, shift.h), blocks(y.rows, shift.v)});
  }

  // The chroma sample to read for a luma column or row; the chroma planes must not be empty.
  int32_t NearestChromaColumn(int32_t column) const { return std::min(column >> shift.h, u.width - 1); }
  int32_t NearestChromaRow(int32_t row) const { return std::min(row >> shift.v, u.rows - 1); }

  // Where every luma pixel writes its chroma sample, the write that survives is that of the last one.
  int32_t LastLumaRow(int32_t row) const { return std::min((row + 1) << shift.v, y.rows) - 1; }

  // Calls `visit(chroma column, its last luma column)` along a chroma row, in loops that can vectorise.
  template <class Visit>
  void ForEachLastLumaColumn(Visit visit) const {
    const int32_t whole = std::min(u.width, y.width >> shift.h);
    const auto visitWholeBlocks = [&](ptrdiff_t block) {
      for (ptrdiff_t x = 0; x < whole; ++x) visit(x, x * block + block - 1);
    };
    // A loop of its own for the usual block width, which must be a constant there.
    shift.h == 1 ? visitWholeBlocks(2) : visitWholeBlocks(1 << shift.h);
    if (whole < ChromaInUse().width) visit(whole, y.width - 1);
  }
};

// Nothing for a format that the image filters do not treat as planar YUV.
std::optional<YuvPlanes> YuvPlanesOf(IRawVideoFrame& frame);

// Calls `onBgra(Pixels)` or `onYuv(const YuvPlanes&)`. An empty frame, or one of any other format, is left
// alone.
template <class OnBgra, class OnYuv>
void DispatchFormat(IRawVideoFrame& frame, OnBgra&& onBgra, OnYuv&& onYuv) {
  if (frame.GetPixelFormat() == PixelFormatBGRA) {
    if (const Pixels pixels = PixelsOf(frame); !pixels.Empty()) onBgra(pixels);
  } else if (const std::optional<YuvPlanes> planes = YuvPlanesOf(frame); planes && !planes->y.Empty()) {
    onYuv(*planes);
  }
}

}  // namespace Zolvand
