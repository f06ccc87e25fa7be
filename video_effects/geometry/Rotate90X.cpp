#include "video_effects/geometry/Rotate90X.h"

#include <array>
#include <cstring>
#include <string_view>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

constexpr int32_t kDirectionModulus = 3;
constexpr int32_t kTile = 16;

template <class T>
void TransposeSamples(View<T> dst, View<T> src, Rect rect) {
  for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
    const auto row = dst.Row(y);
    for (int32_t x = rect.x; x < rect.x + rect.width; ++x) row[x] = src.Row(x)[y];
  }
}

void TransposeTile(Pixels dst, Pixels src, Point at) {
  TransposeSamples(dst, src, {at.x, at.y, kTile, kTile});
}

// Interleaving the two halves of a square, once for each bit of a row number, transposes it; and that
// vectorises.
void TransposeTile(Plane dst, Plane src, Point at) {
  constexpr int32_t kHalf = kTile * kTile / 2;
  std::array<uint8_t, 2 * kHalf> tile;
  for (int32_t i = 0; i < kTile; ++i) std::memcpy(&tile[i * kTile], &src.Row(at.x + i)[at.y], kTile);
  for (int32_t bit = 1; bit < kTile; bit *= 2) {
    const auto before = tile;
    for (int32_t i = 0; i < kHalf; ++i) {
      tile[2 * i] = before[i];
      tile[2 * i + 1] = before[kHalf + i];
    }
  }
  for (int32_t i = 0; i < kTile; ++i) std::memcpy(&dst.Row(at.y + i)[at.x], &tile[i * kTile], kTile);
}

// Row y of `dst` becomes column y of `src`.
template <class T>
void Transpose(View<T> dst, View<T> src) {
  const Size size = CommonSize(dst.Extent(), {src.rows, src.width});
  if (size.width < kTile || size.height < kTile) {
    return TransposeSamples(dst, src, {0, 0, size.width, size.height});
  }
  // The last tile of a row or column overlaps the one before it.
  for (int32_t y = 0; y < size.height; y += kTile) {
    for (int32_t x = 0; x < size.width; x += kTile) {
      TransposeTile(dst, src, {std::min(x, size.width - kTile), std::min(y, size.height - kTile)});
    }
  }
}

// Fills the part of `area` that lies around `inner`, at most one sample wide, from its nearest samples.
template <class T>
void RepeatEdges(View<T> area, Rect inner) {
  const auto column = [&](int32_t x) { return area.Part(Rect{x, 0, 1, area.rows}); };
  const auto row = [&](int32_t y) { return area.Part(Rect{0, y, area.width, 1}); };
  Copy(column(inner.x - 1), column(inner.x));
  Copy(column(inner.x + inner.width), column(inner.x + inner.width - 1));
  Copy(row(inner.y - 1), row(inner.y));
  Copy(row(inner.y + inner.height), row(inner.y + inner.height - 1));
}

// Along the axis that the turn reverses, the picture starts one pixel late and its first line is repeated.
// An invalid direction gives zeros.
template <class T>
void RotatePlane(View<T> plane, View<T> scaled, Rect placement, int32_t shift, int32_t direction) {
  const Rect samples = SamplesUnder(placement, {shift, shift});
  const View<T> area = plane.Part(samples);
  Rect inner{0, 0, scaled.rows, scaled.width};
  if (direction == CRotate90X::kLeft) {
    inner.y = ((placement.y + 1) >> shift) - samples.y;
    const View<T> target = area.Part(inner);
    const Rect shown{scaled.width - target.rows, 0, target.rows, scaled.rows};
    Transpose(target.UpsideDown(), scaled.Part(shown));
  } else if (direction == CRotate90X::kRight) {
    inner.x = ((placement.x + 1) >> shift) - samples.x;
    Transpose(area.Part(inner), scaled.UpsideDown());
  } else {
    return Fill(area, T{});
  }
  RepeatEdges(area, inner);
}

// The bars and the picture both get alpha 0.
void RotateBgra(IRawVideoFrame& frame, IRawVideoFrame& scaled, Rect placement, int32_t direction) {
  const Pixels pixels = PixelsOf(frame);
  Fill(WithPadding(ViewAs<uint8_t>(pixels)), 0);
  RotatePlane(pixels, PixelsOf(scaled), placement, 0, direction);
  Transform(pixels.Part(placement), [](Pixel pixel) { return pixel.WithAlpha(0); });
}

void RotateYuv420(IRawVideoFrame& frame, IRawVideoFrame& scaled, Rect placement, int32_t direction) {
  for (int32_t index = 0; index < 3; ++index) {
    const Plane plane = PlaneOf(frame, index);
    Fill(WithPadding(plane), BlackLevel(index));
    RotatePlane(plane, PlaneOf(scaled, index), placement, index == 0 ? 0 : 1, direction);
  }
}

// Where the turned picture lies; both its sides are even.
Rect PlacementIn(Size frame) {
  const double ratio =
      static_cast<double>(std::min(frame.width, frame.height)) / std::max(frame.width, frame.height);
  const Size turned{Trunc(frame.height * ratio) & ~1, Trunc(frame.width * ratio) & ~1};
  return {frame.width / 2 - turned.width / 2, frame.height / 2 - turned.height / 2, turned.width,
          turned.height};
}

// Memory holds a bottom-up frame mirrored, and so the turn that it needs is the opposite one.
int32_t DirectionInMemory(int32_t direction, bool topDown) {
  if (direction != CRotate90X::kLeft && direction != CRotate90X::kRight) {
    Raise(ErrFailed, "rotate direction invalid, val" + std::to_string(direction));
  }
  return topDown ? direction : CRotate90X::kLeft + CRotate90X::kRight - direction;
}

void Report(Rect placement, void* context) {
  const RotatePlacement record{.x = static_cast<uint16_t>(placement.x),
                               .y = static_cast<uint16_t>(placement.y),
                               .width = static_cast<uint16_t>(placement.width),
                               .height = static_cast<uint16_t>(placement.height)};
  std::memcpy(context, &record, sizeof record);
}

}  // namespace

CRotate90X::CRotate90X() : CBasedVideoImageEffect("EffectNameRotate90X") {
  BindInt(kDirectionProperty, "0", [this](int32_t value) { direction_ = value % kDirectionModulus; });
}

// Even "IVideoProc" is refused.
void* CRotate90X::QueryInterface(const char* name) {
  return Guarded(nullptr, [&]() -> void* {
    RequirePointer(name);
    if (std::string_view(name) == kPropertyInterface) return static_cast<IZolvanProperty*>(this);
    Raise(ErrFailed, std::string("rotate 90 effect not support interface:") + name);
  });
}

ZolvanValue CRotate90X::Placement(const char* name) {
  return Guarded(ZolvanValue{}, [&]() -> ZolvanValue {
    RequirePointer(name);
    const std::string wanted = name;
    if (wanted == kRotateOffsetX) return {placement_.x};
    if (wanted == kRotateOffsetY) return {placement_.y};
    if (wanted == kRotateWidth) return {placement_.width};
    if (wanted == kRotateHeight) return {placement_.height};
    Raise(ErrFailed, "rotate get prop error:" + wanted);
  });
}

void CRotate90X::Process(void* context, int32_t, IRawVideoFrame* frame) {
  Guarded([&] {
    RequirePointer(frame);
    RequirePointer(context);
    if (frame->GetPixelFormat() == PixelFormatBGRA) return Turn(*frame, context);
    yuv_.Run(*frame, [&](IRawVideoFrame& working) { Turn(working, context); });
  });
}

void CRotate90X::Turn(IRawVideoFrame& frame, void* context) {
  const Size size = SizeOf(frame);
  if (size.Empty()) Raise(ErrFailed, "rotate image effect find input image w/h is 0");
  const PixelFormat format = frame.GetPixelFormat();
  const Rect placement = PlacementIn(size);
  IRawVideoFrame* scaled = scaler_.To(format, {placement.height, placement.width}).Convert(&frame);
  RequirePointer(scaled);

  const int32_t direction = Guarded(0, [&] { return DirectionInMemory(direction_, frame.IsTopDown()); });
  (format == PixelFormatBGRA ? RotateBgra : RotateYuv420)(frame, *scaled, placement, direction);
  placement_ = placement;
  Report(placement, context);
}

}  // namespace Zolvand
