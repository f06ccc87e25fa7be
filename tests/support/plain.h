// Slow, obvious walks over a frame, for the plain formulas that fast kernels are compared with.
#pragma once

#include <algorithm>

#include "tests/support/test_frame.h"

namespace Zolvand::Testing {

inline bool IsBgra(TestFrame& frame) { return frame.GetPixelFormat() == PixelFormatBGRA; }

inline int Clamp(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, 255)); }

// Calls `visit(x, y)` in row-major order.
template <class Visit>
void ForEachPosition(Size size, Visit visit) {
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) visit(x, y);
  }
}

// Calls `visit(b, g, r, a)` with the bytes of each pixel of a BGRA frame.
template <class Visit>
void ForEachPixel(TestFrame& frame, Visit visit) {
  ForEachPosition(SizeOf(frame), [&](int x, int y) {
    uint8_t* bytes = &frame.At(0, 4 * x, y);
    visit(bytes[0], bytes[1], bytes[2], bytes[3]);
  });
}

// Calls `visit(byte)` for each byte of a plane, if the frame has it.
template <class Visit>
void ForEachSample(TestFrame& frame, int plane, Visit visit) {
  ForEachPosition(frame.Samples(plane).Extent(), [&](int x, int y) { visit(frame.At(plane, x, y)); });
}

// The sample of plane 1 or 2 that belongs to luma position (x, y); NULL where the plane ends before it.
inline uint8_t* ChromaAt(TestFrame& frame, int plane, int x, int y) {
  const PlaneRecord& record = frame.PlaneAt(plane);
  return frame.Samples(plane).Part({x / record.pixelsPerUnit, y / record.verticalFactor, 1, 1}).data;
}

// The same, but the nearest one there is; NULL only for an empty plane.
inline uint8_t* NearestChroma(TestFrame& frame, int plane, int x, int y) {
  const PlaneRecord& record = frame.PlaneAt(plane);
  if (frame.Samples(plane).Empty()) return nullptr;
  return ChromaAt(frame, plane, std::min(x, record.lineBytes * record.pixelsPerUnit - 1),
                  std::min(y, record.rows * record.verticalFactor - 1));
}

}  // namespace Zolvand::Testing
