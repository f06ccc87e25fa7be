// Rectangles of samples in memory that someone else owns.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "framework/imaging/color.h"
#include "framework/sizes.h"

namespace Zolvand {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const Point&) const = default;
};

struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Rect&) const = default;
};

// What a layer and a target have in common, as a rectangle of each; both are empty when they do not meet.
struct Overlapping {
  Rect layer;
  Rect target;
};

// Lays the layer's top-left corner at (x, y) of the target.
inline Overlapping Overlap(Size layer, Size target, int64_t x, int64_t y) {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t width = std::min<int64_t>(x + layer.width, target.width) - left;
  const int64_t height = std::min<int64_t>(y + layer.height, target.height) - top;
  if (width <= 0 || height <= 0) return {};
  const auto rectAt = [&](int64_t column, int64_t row) {
    return Rect{static_cast<int32_t>(column), static_cast<int32_t>(row), static_cast<int32_t>(width),
                static_cast<int32_t>(height)};
  };
  return {rectAt(left - x, top - y), rectAt(left, top)};
}

inline Rect Intersection(Rect a, Rect b) {
  const Rect inA =
      Overlap({b.width, b.height}, {a.width, a.height}, int64_t{b.x} - a.x, int64_t{b.y} - a.y).target;
  return {a.x + inA.x, a.y + inA.y, inA.width, inA.height};
}

inline Size CommonSize(Size a, Size b) { return {std::min(a.width, b.width), std::min(a.height, b.height)}; }

// Cheap to copy; pass it by value. An empty view has neither columns nor rows.
template <class T>
struct View {
  T* data = nullptr;
  int32_t width = 0;  // in elements
  int32_t rows = 0;
  ptrdiff_t stride = 0;  // in bytes

  bool Empty() const { return width <= 0 || rows <= 0; }
  Size Extent() const { return {width, rows}; }

  std::span<T> Row(int32_t y) const {
    assert(y >= 0 && y < rows);
    return {reinterpret_cast<T*>(reinterpret_cast<std::byte*>(data) + y * stride),
            static_cast<size_t>(width)};
  }

  // NULL outside the view.
  T* Find(Point at) const {
    return at.x >= 0 && at.x < width && at.y >= 0 && at.y < rows ? Row(at.y).data() + at.x : nullptr;
  }

  // The part of `rect` that lies inside this view.
  View Part(Rect rect) const {
    const Rect inside = Overlap({rect.width, rect.height}, Extent(), rect.x, rect.y).target;
    if (inside.Empty()) return {};
    return {Row(inside.y).data() + inside.x, inside.width, inside.height, stride};
  }

  // At most `size` of the top-left corner.
  View Part(Size size) const { return Part(Rect{0, 0, size.width, size.height}); }

  // The same rows from the last to the first.
  View UpsideDown() const { return Empty() ? View{} : View{Row(rows - 1).data(), width, rows, -stride}; }
};

using Plane = View<uint8_t>;
using Pixels = View<Pixel>;

// The same memory as elements of another size; bytes that fill no whole element are left out.
template <class To, class From>
View<To> ViewAs(View<From> view) {
  const auto width = static_cast<int32_t>(view.width * sizeof(From) / sizeof(To));
  if (width == 0) return {};
  return {reinterpret_cast<To*>(view.data), width, view.rows, view.stride};
}

// A frame's whole plane with the padding behind each row. Not for a Part of one.
inline Plane WithPadding(Plane plane) {
  if (!plane.Empty()) plane.width = static_cast<int32_t>(plane.stride);
  return plane;
}

template <class T>
void Fill(View<T> view, std::type_identity_t<T> value) {
  for (int32_t y = 0; y < view.rows; ++y) std::ranges::fill(view.Row(y), value);
}

// Copies what both views hold, from their top-left corners.
template <class T>
void Copy(View<T> dst, View<T> src) {
  const Size size = CommonSize(dst.Extent(), src.Extent());
  for (int32_t y = 0; y < size.height; ++y) {
    std::memmove(dst.Row(y).data(), src.Row(y).data(), size.width * sizeof(T));
  }
}

}  // namespace Zolvand
