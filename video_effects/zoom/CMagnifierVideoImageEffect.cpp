#include "video_effects/zoom/CMagnifierVideoImageEffect.h"

#include <algorithm>

#include "framework/arithmetic.h"
#include "framework/imaging/gather.h"
#include "framework/imaging/mix.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

using Buffers = CMagnifierVideoImageEffect::Buffers;

constexpr double kMaxNearestScale = 2;

// Where the columns, or the rows, of the glass's box look into the picture, in 65536ths.
class Axis {
 public:
  Axis(int32_t first, int32_t length, double scale) {
    const int64_t surplus = Trunc(length * scale) - length;
    if (scale > kMaxNearestScale) {
      step_ = Trunc(65536 / scale);
      start_ = (int64_t{first} << 16) + (surplus * step_ >> 1);
    } else {
      const int64_t coarseStep = Trunc(256 / scale);
      step_ = coarseStep << 8;
      start_ = (first + (surplus * coarseStep >> 9)) << 16;
    }
  }

  int64_t Source(int32_t i) const { return (start_ + i * step_) >> 16; }
  uint8_t Weight(int32_t i) const { return LowByte((start_ + i * step_) >> 8); }

 private:
  int64_t start_;
  int64_t step_;
};

struct Glass {
  Disc disc;
  Rect box;
  Axis across;
  Axis down;
};

// One byte of the four samples around a position, and how far the position lies towards the right and down.
struct Neighbors {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, wx, wy;
};

struct Nearest {
  uint8_t operator()(Neighbors n) const { return n.topLeft; }
};

struct Bilinear {
  uint8_t operator()(Neighbors n) const {
    const auto both = static_cast<uint16_t>(static_cast<uint16_t>(n.wx * n.wy) >> 8);
    const auto sum =
        static_cast<uint16_t>(n.topLeft * (kFullWeight - n.wx - n.wy + both) + n.topRight * (n.wx - both) +
                              n.bottomLeft * (n.wy - both) + n.bottomRight * both);
    return static_cast<uint8_t>(sum >> 8);
  }
};

// Rounds after each of its two steps.
struct PackedBilinear {
  uint8_t operator()(Neighbors n) const {
    return Mix256(Mix256(n.topLeft, n.topRight, n.wx), Mix256(n.bottomLeft, n.bottomRight, n.wx), n.wy);
  }
};

// The source rows, stretched to the box's width: each column holds the sample `offset` to the right of its
// own.
template <class T>
Plane Stretch(LumaDriven<T> plane, const Glass& glass, Interval rows, int32_t offset, Scratch<int32_t>& map,
              Scratch<uint8_t>& scratch) {
  const int32_t width = glass.box.width;
  const std::span<int32_t> columns = map.TakeRow(width);
  for (int32_t i = 0; i < width; ++i) {
    columns[i] = std::min(plane.NearestColumn(glass.across.Source(i)) + offset, plane.samples.width - 1);
  }
  const Plane stretched = scratch.Take({static_cast<int32_t>(width * sizeof(T)), rows.end - rows.begin});
  for (int32_t y = 0; y < stretched.rows; ++y) {
    const int32_t source = std::min(rows.begin + y, plane.samples.rows - 1);
    GatherRow(ViewAs<T>(stretched).Row(y).data(), plane.samples.Row(source).data(), columns.data(), width);
  }
  return stretched;
}

template <class Interpolate>
void InterpolateRow(uint8_t* __restrict out, Plane left, Plane right, int32_t top, const uint8_t* wx,
                    uint8_t wy) {
  const uint8_t* topLeft = left.Row(top).data();
  const uint8_t* topRight = right.Row(top).data();
  const uint8_t* bottomLeft = left.Row(top + 1).data();
  const uint8_t* bottomRight = right.Row(top + 1).data();
  for (int32_t i = 0; i < left.width; ++i) {
    out[i] = Interpolate{}({topLeft[i], topRight[i], bottomLeft[i], bottomRight[i], wx[i], wy});
  }
}

template <class Interpolate, class T>
void Magnify(LumaDriven<T> plane, const Glass& glass, Buffers& buffers) {
  const Rect box = glass.box;
  const auto sourceRow = [=](int32_t j) { return plane.NearestRow(glass.down.Source(j)); };
  const Interval rows{sourceRow(0), sourceRow(box.height - 1) + 2};
  const Plane left = Stretch(plane, glass, rows, 0, buffers.columns, buffers.left);
  const Plane right = std::is_same_v<Interpolate, Nearest>
                          ? left
                          : Stretch(plane, glass, rows, 1, buffers.columns, buffers.right);
  uint8_t* const weights = buffers.weights.TakeRow(left.width).data();
  for (int32_t i = 0; i < left.width; ++i) {
    weights[i] = glass.across.Weight(i / static_cast<int32_t>(sizeof(T)));
  }
  uint8_t* const row = buffers.row.TakeRow(left.width).data();

  Vectorized([=] {
    const auto enlarged = [row, first = box.x](T, ptrdiff_t x, ptrdiff_t) {
      return reinterpret_cast<const T*>(row)[x - first];
    };
    for (int32_t j = 0; j < box.height; ++j) {
      InterpolateRow<Interpolate>(row, left, right, sourceRow(j) - rows.begin, weights, glass.down.Weight(j));
      plane.Apply(box.y + j, glass.disc.Chord(box, box.y + j, glass.disc.SquaredRadius() - 1), enlarged);
    }
  });
}

}  // namespace

CMagnifierVideoImageEffect::CMagnifierVideoImageEffect()
    : CBasedVideoImageEffect("magnifier"), packed_(PackedKernelsAllowed()) {
  Bind("magnifier_r", "0", disc_.radius);
  Bind("magnifier_x", "0", disc_.x);
  Bind("magnifier_y", "0", disc_.y);
  Bind("magnifier_scale", "0", scale_);
}

void CMagnifierVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  if (!(scale_ > 1)) return;
  ForEachColorPlane(*frame, [&]<class T>(LumaDriven<T> plane) {
    Rect box = disc_.Box(plane.picture);
    if (box.Empty() || disc_.radius > std::min(plane.picture.width, plane.picture.height) / 2) return;
    const bool bilinear = scale_ > kMaxNearestScale;
    const bool bilinearPixels = bilinear && std::is_same_v<T, Pixel>;
    if (bilinearPixels) {
      // Here a box that the left or the upper edge cuts starts one pixel further in.
      box.x += disc_.radius > disc_.x;
      box.y += disc_.radius > disc_.y;
    }
    const Glass glass{disc_, box, {box.x, box.width, scale_}, {box.y, box.height, scale_}};
    if (bilinearPixels && packed_) {
      Magnify<PackedBilinear>(plane, glass, buffers_);
    } else if (bilinear) {
      Magnify<Bilinear>(plane, glass, buffers_);
    } else {
      Magnify<Nearest>(plane, glass, buffers_);
    }
  });
}

}  // namespace Zolvand
