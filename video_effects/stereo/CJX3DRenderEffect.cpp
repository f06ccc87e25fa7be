#include "video_effects/stereo/CJX3DRenderEffect.h"

#include <cstring>
#include <string_view>

#include "framework/arithmetic.h"
#include "framework/clone.h"
#include "framework/imaging/frame_views.h"

namespace Zolvand {
namespace {

constexpr char kLeftRightName[] = "EffectPropNameLeftRight";

std::optional<StereoMode> ModeNamed(std::string_view name) {
  if (name == "EffectPropNameRedBlue") return StereoMode::RedBlue;
  if (name == kLeftRightName) return StereoMode::LeftRight;
  if (name == "EffectPropNameTopDown") return StereoMode::TopDown;
  return std::nullopt;
}

// The columns rise by steps of 0 or 1. At the usual depths few of them repeat, so most blocks are plain
// copies.
template <class T>
void Gather(T* out, const T* in, std::span<const int32_t> columns) {
  constexpr ptrdiff_t kBlock = 8;
  ptrdiff_t x = 0;
  for (; x + kBlock <= std::ssize(columns); x += kBlock) {
    if (columns[x + kBlock - 1] - columns[x] == kBlock - 1) {
      std::memcpy(out + x, in + columns[x], kBlock * sizeof(T));
    } else {
      for (ptrdiff_t i = x; i < x + kBlock; ++i) out[i] = in[columns[i]];
    }
  }
  for (; x < std::ssize(columns); ++x) out[x] = in[columns[x]];
}

// Column x of `dst` becomes column start + x * ratio of `src`.
template <class T>
void Stretch(View<T> dst, View<T> src, int32_t start, double ratio, Scratch<int32_t>& scratch) {
  const Size size = CommonSize(dst.Extent(), src.Extent());
  const std::span<int32_t> columns = scratch.TakeRow(size.width);
  for (int32_t x = 0; x < size.width; ++x) columns[x] = std::min(start + Trunc(x * ratio), size.width - 1);
  for (int32_t y = 0; y < size.height; ++y) Gather(dst.Row(y).data(), src.Row(y).data(), columns);
}

// Stretches a window of the frame, which starts at column `start` and is `ratio` of its width, over `view`.
void MakeView(IRawVideoFrame& view, IRawVideoFrame& frame, int32_t start, double ratio,
              Scratch<int32_t>& scratch) {
  if (frame.GetPixelFormat() == PixelFormatBGRA) {
    return Stretch(PixelsOf(view), PixelsOf(frame), start, ratio, scratch);
  }
  for (int32_t index = 0; index < 3; ++index) {
    Stretch(PlaneOf(view, index), PlaneOf(frame, index), index == 0 ? start : start / 2, ratio, scratch);
  }
}

}  // namespace

CJX3DRenderEffect::CJX3DRenderEffect(IEffectHost*, const char* name) : CBasedVideoImageEffect(name) {
  Bind("EffectPropName3DDepth", "20", depth_);
  BindText("EffectPropName3DRenderName", kLeftRightName,
           [this](const std::string& text) { mode_ = ModeNamed(text); });
}

void CJX3DRenderEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  Guarded([&] {
    RequirePointer(frame);
    if (!mode_ || SizeOf(*frame).Empty()) return;
    // Asked before any conversion, which would drop it.
    auto* secondView = static_cast<IRawVideoFrame*>(frame->QueryInterface(kSecondViewInterface));
    if (frame->GetPixelFormat() == PixelFormatBGRA) return Compose(*frame, secondView);
    yuv_.Run(*frame, [&](IRawVideoFrame& working) { Compose(working, secondView); });
  });
}

void CJX3DRenderEffect::Compose(IRawVideoFrame& frame, IRawVideoFrame* secondView) {
  const Size size = SizeOf(frame);
  const auto& [left, right] = views_.Get({frame.GetPixelFormat(), size}, [&] {
    Owned<IRawVideoFrame> first = RequireClone(frame);
    return Views{std::move(first), RequireClone(frame)};
  });
  if (secondView) {
    CopyPlanes(*left, frame);
  } else {
    const int32_t depth = std::max(std::min(depth_, size.width - 1), 0);
    const double ratio = static_cast<double>(size.width - depth) / size.width;
    MakeView(*left, frame, 0, ratio, columns_);
    MakeView(*right, frame, depth, ratio, columns_);
  }
  composer_.Render(*mode_, frame, *left, secondView ? *secondView : *right);
}

}  // namespace Zolvand
