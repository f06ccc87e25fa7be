/*
 * Puts the views of two eyes into one picture, side by side, one above the other, or mixed by
 * colour. Render first brings the right view to the left one's format and size, then takes the
 * BGRA or the planar branch by the output's format. Halving works on one plane at a time, while
 * red/blue in 4:2:0 needs luma and chroma together, as it goes through RGB and back.
 */
#include "video_effects/stereo/zolvan_3drender.h"

#include "framework/arithmetic.h"
#include "framework/imaging/converter.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

template <class T>
void CopyEvenColumns(View<T> dst, View<T> src) {
  // Rounds up, since a row of 5 has three even columns: 0, 2 and 4.
  const Size size = CommonSize(dst.Extent(), {(src.width + 1) / 2, src.rows});
  Vectorized([=] {
    for (int32_t y = 0; y < size.height; ++y) {
      const auto out = dst.Row(y);
      const auto in = src.Row(y);
      for (ptrdiff_t x = 0; x < size.width; ++x) out[x] = in[2 * x];
    }
  });
}

template <class T>
View<T> EvenRows(View<T> view) {
  // Copies nothing: the doubled stride steps over the odd rows.
  return {view.data, view.width, (view.rows + 1) / 2, 2 * view.stride};
}

// Each view loses every other column or row. An odd one of the output goes to the right view.
template <class T>
void ComposeHalves(StereoMode mode, View<T> output, View<T> left, View<T> right) {
  const auto [width, height] = output.Extent();
  if (mode == StereoMode::LeftRight) {
    // With a width of 5 the left view fills columns 0 and 1, and the right one 2 to 4. The right
    // part is asked for at full width, but a view of that width has just (width + 1) / 2 even
    // columns, which is what remains.
    CopyEvenColumns(output.Part(Size{width / 2, height}), left);
    CopyEvenColumns(output.Part(Rect{width / 2, 0, width, height}), right);
  } else {
    Copy(output.Part(Size{width, height / 2}), EvenRows(left));
    Copy(output.Part(Rect{0, height / 2, width, height}), EvenRows(right));
  }
}

void ComposeRedBlue(Pixels output, Pixels left, Pixels right) {
  const auto mix = [](Pixel own, Pixel red, Pixel blue) {
    return own.WithColor(blue.B(), blue.G(), red.R());
  };
  Transform(output, mix, left, right);
}

// The chroma samples that a red/blue pixel is made from.
struct EyeChroma {
  // The left view's U is absent, as red depends on Y and V alone. The neutral defaults serve
  // frames without chroma.
  int32_t leftV = kNeutralChroma;
  int32_t rightU = kNeutralChroma;
  int32_t rightV = kNeutralChroma;
};

// The left view's red with the right view's green and blue, none of them clamped. BT.601 in 8-bit fixed
// point.
class RedBlue {
 public:
  RedBlue(int32_t leftY, int32_t rightY, EyeChroma chroma) {
    // 4640 is 298 * 16 less 128: it takes off the black level and adds the half that makes the
    // shift round. 56992 in the red sum also holds 409 * 128 for V. Luma 235 with neutral chroma
    // gives 65390 >> 8 = 255.
    const int32_t luma = 298 * rightY - 4640;
    const int32_t u = chroma.rightU - kNeutralChroma;
    const int32_t v = chroma.rightV - kNeutralChroma;
    r_ = (298 * leftY + 409 * chroma.leftV - 56992) >> 8;
    g_ = (luma - 100 * u - 208 * v) >> 8;
    b_ = (luma + 516 * u) >> 8;
  }

  uint8_t Y() const { return Weighted(66, 129, 25, kBlackLuma); }
  uint8_t U() const { return Weighted(-38, -74, 112, kNeutralChroma); }
  uint8_t V() const { return Weighted(112, -94, -18, kNeutralChroma); }

 private:
  uint8_t Weighted(int32_t r, int32_t g, int32_t b, int32_t offset) const {
    // The clamp comes only here, as r_, g_ and b_ may lie outside a byte. For white, Y is ((220 *
    // 255 + 128) >> 8) + 16 = 235.
    return ClampByte(((r * r_ + g * g_ + b * b_ + 128) >> 8) + offset);
  }

  int32_t r_;
  int32_t g_;
  int32_t b_;
};

// One luma row of both views, with the chroma rows under it.
struct EyeRows {
  std::span<const uint8_t> leftY, rightY, leftV, rightU, rightV;

  RedBlue At(ptrdiff_t x, ptrdiff_t column) const {
    return {leftY[x], rightY[x], {leftV[column], rightU[column], rightV[column]}};
  }
};

void MixLumaRow(std::span<uint8_t> out, EyeRows eyes, ptrdiff_t chromaWidth) {
  // Two luma columns share a chroma sample, and columns beyond the last pair reuse the last one:
  // with 5 luma and 3 chroma columns, x = 4 takes column 2. `chromaWidth` must not be 0.
  const ptrdiff_t pairs = std::min(std::ssize(out) / 2, chromaWidth);
  for (ptrdiff_t column = 0; column < pairs; ++column) {
    const uint8_t even = eyes.At(2 * column, column).Y();
    const uint8_t odd = eyes.At(2 * column + 1, column).Y();
    out[2 * column] = even;
    out[2 * column + 1] = odd;
  }
  for (ptrdiff_t x = 2 * pairs; x < std::ssize(out); ++x) out[x] = eyes.At(x, chromaWidth - 1).Y();
}

// A chroma sample is that of the top-left pixel of its block.
template <auto Channel>
void MixChromaRow(std::span<uint8_t> out, EyeRows eyes) {
  for (ptrdiff_t column = 0; column < std::ssize(out); ++column) {
    out[column] = (eyes.At(2 * column, column).*Channel)();
  }
}

void ComposeRedBlue(const YuvPlanes& output, const YuvPlanes& left, const YuvPlanes& right) {
  const Size luma = CommonSize(output.y.Extent(), CommonSize(left.y.Extent(), right.y.Extent()));
  const Size chroma = CommonSize(output.u.Extent(), CommonSize(left.ChromaInUse(), right.ChromaInUse()));
  // Without chroma only the luma plane is written.
  if (chroma.Empty()) {
    const auto mix = [](uint8_t, uint8_t leftY, uint8_t rightY) { return RedBlue(leftY, rightY, {}).Y(); };
    return Transform(output.y, mix, left.y, right.y);
  }
  Vectorized([=] {
    for (int32_t y = 0; y < luma.height; ++y) {
      const int32_t row = std::min(y / 2, chroma.height - 1);
      const EyeRows eyes{left.y.Row(y), right.y.Row(y), left.v.Row(row), right.u.Row(row), right.v.Row(row)};
      MixLumaRow(output.y.Row(y).first(luma.width), eyes, chroma.width);
      // Each chroma row is written once, from the upper of its luma rows. With 5 luma and 2 chroma
      // rows, y = 4 still reads row 1 but writes no chroma.
      if (y != 2 * row) continue;
      MixChromaRow<&RedBlue::U>(output.u.Row(row).first(chroma.width), eyes);
      MixChromaRow<&RedBlue::V>(output.v.Row(row).first(chroma.width), eyes);
    }
  });
}

class CZolvan3DRender final : public IZolvan3DRender {
 public:
  void SetMode(StereoMode mode) override { mode_ = mode; }
  void Render(IRawVideoFrame& output, IRawVideoFrame& left, IRawVideoFrame& right) override;
  // The interface's destructor is protected and not virtual, so owners end the object through this
  // call, where the full type is known.
  void Release() override { delete this; }

 private:
  IRawVideoFrame& Matched(IRawVideoFrame& right, IRawVideoFrame& left);

  StereoMode mode_ = StereoMode::LeftRight;
  Converter converter_;
};

void CZolvan3DRender::Render(IRawVideoFrame& output, IRawVideoFrame& left, IRawVideoFrame& right) {
  IRawVideoFrame& matched = Matched(right, left);
  const auto onBgra = [&](Pixels pixels) {
    if (mode_ == StereoMode::RedBlue) return ComposeRedBlue(pixels, PixelsOf(left), PixelsOf(matched));
    ComposeHalves(mode_, pixels, PixelsOf(left), PixelsOf(matched));
  };
  const auto onYuv = [&](const YuvPlanes& planes) {
    if (mode_ == StereoMode::RedBlue) {
      return ComposeRedBlue(planes, YuvPlanesOf(left).value(), YuvPlanesOf(matched).value());
    }
    for (int32_t index = 0; const Plane plane : planes.Color()) {
      ComposeHalves(mode_, plane, PlaneOf(left, index), PlaneOf(matched, index));
      ++index;
    }
  };
  DispatchFormat(output, onBgra, onYuv);
}

// Returns `right` itself when it fits, else a frame from converter_, so the caller does not own
// the result. A failed conversion raises.
IRawVideoFrame& CZolvan3DRender::Matched(IRawVideoFrame& right, IRawVideoFrame& left) {
  const PixelFormat format = left.GetPixelFormat();
  const Size size = SizeOf(left);
  IRawVideoFrame* matched = &right;
  if (SizeOf(right) != size) {
    matched = converter_.To(format, size).Convert(&right);
  } else if (right.GetPixelFormat() != format) {
    matched = converter_.To(format, {}, ScaleModeNone).Convert(&right);
  }
  RequirePointer(matched);
  return *matched;
}

}  // namespace

Owned<IZolvan3DRender> MakeComposer() { return Owned<IZolvan3DRender>(new CZolvan3DRender); }

}  // namespace Zolvand
