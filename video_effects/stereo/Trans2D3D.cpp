/*
 * Makes an anaglyph of a flat picture in place. Render scales the frame to a slightly wider RGB
 * picture, Displace mixes each pixel from two columns of it, and the result is converted back and
 * copied into the frame. 4:2:0 frames go in directly, others by way of BGRA.
 */
#include "video_effects/stereo/Trans2D3D.h"

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

enum AnaglyphType : int32_t { kRedCyan = 1, kGreenMagenta = 2 };

constexpr int32_t kMinDepth = 20;
constexpr int32_t kMaxDepth = 100;
constexpr int32_t kDepthStep = 10;
// The picture widens by one part in (this - depth).
constexpr int32_t kWideningBase = 120;

struct Rgb {
  uint8_t r;
  uint8_t g;
  uint8_t b;
};

// `widened` must have at least `shift` columns more than `work`; Render passes half the widening.
void Displace(View<Rgb> work, View<Rgb> widened, int32_t shift, int32_t type) {
  const View<Rgb> shifted = widened.Part(Rect{shift, 0, work.width, work.rows});
  if (type == kRedCyan) {
    Transform(
        work,
        [](Rgb, Rgb own, Rgb other) {
          return Rgb{other.r, own.g, own.b};
        },
        widened, shifted);
  } else {
    Transform(
        work,
        [](Rgb, Rgb own, Rgb other) {
          return Rgb{other.r, own.g, other.b};
        },
        widened, shifted);
  }
}

void RequireReady(bool ready, Location where = Location::current()) {
  if (!ready) Raise(ErrFailed, "can not init 2d-3d translate molular", where);
}

}  // namespace

CTrans2D3D::CTrans2D3D() : CBasedVideoImageEffect("2D_3D_TransForm") {
  BindInt("2d_3d_depth", "40", [this](int32_t value) {
    // Clamps first, then rounds down to a step of 10: 47 becomes 40 and 15 becomes 20. The divisor
    // in Render thus stays within 20..100.
    depth_ = std::clamp(value, kMinDepth, kMaxDepth) / kDepthStep * kDepthStep;
  });
  Bind("2d_3d_type", "1", type_);
}

void CTrans2D3D::Process(void*, int32_t, IRawVideoFrame* frame) {
  if (type_ != kRedCyan && type_ != kGreenMagenta) return;
  Guarded([&] {
    RequireReady(!SizeOf(*frame).Empty());
    if (frame->GetPixelFormat() == PixelFormatYUV420P) return Render(*frame);
    RequireReady(bgra_.CanEnter(*frame) && bgra_.CanLeave(*frame));
    bgra_.Run(*frame, [&](IRawVideoFrame& working) { Render(working); });
  });
}

void CTrans2D3D::Render(IRawVideoFrame& frame) {
  const Size size = SizeOf(frame);
  // At depth 40 a width of 1920 widens by 1920 / 80 = 24, and the shift is 12. A frame narrower
  // than the divisor gets no shift.
  const int32_t widening = size.width / (kWideningBase - depth_);
  RequireReady(output_.To(frame.GetPixelFormat(), size) &&
               widener_.To(PixelFormatRGB24, {size.width + widening, size.height}));
  CRawVideoFrame& work = *work_.Get(size, [&] { return MakeFrame(PixelFormatRGB24, size); });

  IRawVideoFrame* widened = widener_.Convert(&frame);
  RequirePointer(widened);
  Displace(ViewAs<Rgb>(PlaneOf(work, 0)), ViewAs<Rgb>(PlaneOf(*widened, 0)), widening / 2, type_);
  IRawVideoFrame* result = output_.Convert(&work);
  RequirePointer(result);
  CopyPlanes(frame, *result);
}

}  // namespace Zolvand
