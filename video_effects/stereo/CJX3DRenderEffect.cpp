/*
 * Makes a stereoscopic picture in place, from a frame and either the second view it carries or two
 * stretched windows of itself. Process takes BGRA frames as they are and hands others on in 4:2:0.
 * Compose then fills the cached views and has the composer write the result back into the frame.
 * The frame is both source and output, so the left view must be a copy before composing starts.
 */
#include "video_effects/stereo/CJX3DRenderEffect.h"

#include <cstring>
#include <string_view>

#include "framework/arithmetic.h"
#include "framework/clone.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/gather.h"

namespace Zolvand {
namespace {

constexpr char kLeftRightName[] = "EffectPropNameLeftRight";

// An unknown name gives no mode, and Process then leaves frames as they are.
std::optional<StereoMode> ModeNamed(std::string_view name) {
  if (name == "EffectPropNameRedBlue") return StereoMode::RedBlue;
  if (name == kLeftRightName) return StereoMode::LeftRight;
  if (name == "EffectPropNameTopDown") return StereoMode::TopDown;
  return std::nullopt;
}

// GatherRow for columns that rise by steps of 0 or 1. At the usual depths few of them repeat, so most blocks
// are plain copies.
template <class T>
void GatherRising(T* out, const T* in, std::span<const int32_t> columns) {
  constexpr int32_t kBlock = 8;
  const auto count = static_cast<int32_t>(columns.size());
  int32_t x = 0;
  for (; x + kBlock <= count; x += kBlock) {
    // With steps of 0 or 1, a block that rises by 7 in all has no repeat: 3..10 is copied whole,
    // while 3..9 holds one column twice and is gathered.
    if (columns[x + kBlock - 1] - columns[x] == kBlock - 1) {
      std::memcpy(out + x, in + columns[x], kBlock * sizeof(T));
    } else {
      GatherRow(out + x, in, columns.data() + x, kBlock);
    }
  }
  GatherRow(out + x, in, columns.data() + x, count - x);
}

// Column x of `dst` becomes column start + x * ratio of `src`.
template <class T>
void Stretch(View<T> dst, View<T> src, int32_t start, double ratio, Scratch<int32_t>& scratch) {
  const Size size = CommonSize(dst.Extent(), src.Extent());
  const std::span<int32_t> columns = scratch.TakeRow(size.width);
  // The ratio is at most 1, so neighbours differ by 0 or 1, as GatherRising needs.
  for (int32_t x = 0; x < size.width; ++x) columns[x] = std::min(start + Trunc(x * ratio), size.width - 1);
  for (int32_t y = 0; y < size.height; ++y) GatherRising(dst.Row(y).data(), src.Row(y).data(), columns);
}

enum class Eye { Left, Right };

// Stretches the frame over `view`, less `depth` columns on the side away from the eye.
void MakeView(IRawVideoFrame& view, IRawVideoFrame& frame, Eye eye, int32_t depth,
              Scratch<int32_t>& scratch) {
  const int32_t width = SizeOf(frame).width;
  // At least one column stays, and a negative depth counts as 0.
  const int32_t dropped = std::max(std::min(depth, width - 1), 0);
  const int32_t start = eye == Eye::Left ? 0 : dropped;
  // A width of 100 and a depth of 20 give 0.8: the left view stretches columns 0..79 and the right
  // one 20..99.
  const double ratio = static_cast<double>(width - dropped) / width;
  if (frame.GetPixelFormat() == PixelFormatBGRA) {
    return Stretch(PixelsOf(view), PixelsOf(frame), start, ratio, scratch);
  }
  for (int32_t index = 0; index < 3; ++index) {
    // Chroma planes are half as wide, so the start halves while the ratio holds.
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
    composer_->SetMode(*mode_);
    // Asked before any conversion, which would drop it.
    auto* secondView = static_cast<IRawVideoFrame*>(frame->QueryInterface(kSecondViewInterface));
    if (frame->GetPixelFormat() == PixelFormatBGRA) return Compose(*frame, secondView);
    yuv_.Run(*frame, [&](IRawVideoFrame& working) { Compose(working, secondView); });
  });
}

void CJX3DRenderEffect::Compose(IRawVideoFrame& frame, IRawVideoFrame* secondView) {
  // The clones serve for their layout; their pixels are overwritten before they are read.
  const auto& [left, right] = views_.Get({frame.GetPixelFormat(), SizeOf(frame)}, [&] {
    Owned<IRawVideoFrame> first = RequireClone(frame);
    return Views{std::move(first), RequireClone(frame)};
  });
  if (secondView) {
    CopyPlanes(*left, frame);
  } else {
    MakeLeftView(*left, frame);
    MakeRightView(*right, frame);
  }
  // With a second view, the right clone is neither filled nor read.
  composer_->Render(frame, *left, secondView ? *secondView : *right);
}

void CJX3DRenderEffect::MakeLeftView(IRawVideoFrame& view, IRawVideoFrame& frame) {
  MakeView(view, frame, Eye::Left, depth_, columns_);
}

void CJX3DRenderEffect::MakeRightView(IRawVideoFrame& view, IRawVideoFrame& frame) {
  MakeView(view, frame, Eye::Right, depth_, columns_);
}

}  // namespace Zolvand
