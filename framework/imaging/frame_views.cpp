/*
 * Turns the raw planes of a frame into bounded views, copies planes between frames, and pairs the
 * planes of a YUV frame with the chroma shift of its format. Planes are reached through PlaneOf,
 * so an absent one arrives as an empty view, which the copies pass over.
 */
#include "framework/imaging/frame_views.h"

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

struct FilterFormat {
  PixelFormat format;
  ChromaShiftCode shift;
  bool hasAlpha;
};

// 4:4:4 without alpha is missing on purpose: the filters have always passed it through.
constexpr FilterFormat kFilterFormats[] = {
    {PixelFormatYUV420P, {1, 1}, false}, {PixelFormatYUVJ420P, {1, 1}, false},
    {PixelFormatYUV422P, {1, 0}, false}, {PixelFormatYUVJ422P, {1, 0}, false},
    {PixelFormatYUV410P, {2, 2}, false}, {PixelFormatYUV411P, {2, 0}, false},
    {PixelFormatYUVA420P, {1, 1}, true}, {PixelFormatYUVA444, {0, 0}, true},
};

void CopyPlane(Plane dst, Plane src) {
  if (dst.data == src.data) return;
  const int64_t bytes = dst.stride * dst.rows;
  // A block copy needs equal strides and extents, and a length that fits the int32 passed to
  // ZolvandMemCopy.
  if (dst.stride == src.stride && dst.Extent() == src.Extent() && bytes <= kInt32Max) {
    ZolvandMemCopy(dst.data, src.data, static_cast<int32_t>(bytes));
  } else {
    CopyRows(dst, src);
  }
}

}  // namespace

Size SizeOf(IRawVideoFrame& frame) {
  Size size;
  frame.GetSize(&size.width, &size.height);
  return size;
}

Plane PlaneOf(IRawVideoFrame& frame, int32_t index) {
  int32_t lineBytes = 0;
  int32_t stride = 0;
  int32_t rows = 0;
  uint8_t* data = frame.GetPlane(index, &lineBytes, &stride, &rows);
  // The width never exceeds the stride, so rows cannot overlap: 1920 line bytes on a stride of
  // 1900 give 1900 columns.
  const Plane plane{data, std::min(lineBytes, stride), rows, stride};
  return data && !plane.Empty() ? plane : Plane{};
}

void CopyPlanes(IRawVideoFrame& dst, IRawVideoFrame& src) {
  const int32_t count = std::min(dst.GetPlaneCount(), src.GetPlaneCount());
  for (int32_t index = 0; index < count; ++index) CopyPlane(PlaneOf(dst, index), PlaneOf(src, index));
}

std::optional<YuvPlanes> YuvPlanesOf(IRawVideoFrame& frame) {
  const auto* known = std::ranges::find(kFilterFormats, frame.GetPixelFormat(), &FilterFormat::format);
  if (known == std::end(kFilterFormats)) return std::nullopt;
  const Plane y = PlaneOf(frame, 0);
  const Plane u = PlaneOf(frame, 1);
  const Plane v = PlaneOf(frame, 2);
  const Plane alpha = known->hasAlpha ? PlaneOf(frame, 3) : Plane{};
  // Cutting each chroma plane to the other's extent gives both one size: 960x540 and 960x539 both
  // become 960x539.
  return YuvPlanes{y, u.Part(v.Extent()), v.Part(u.Extent()), alpha, known->shift};
}

}  // namespace Zolvand
