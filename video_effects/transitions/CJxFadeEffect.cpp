#include "video_effects/transitions/CJxFadeEffect.h"

#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

// `toByte` turns a weighted sum into a channel.
template <class ToByte>
void Mix(const Stage& stage, ToByte toByte) {
  const double toWeight = stage.Progress();
  const double fromWeight = 1 - toWeight;
  const auto mix = [=](int32_t from, int32_t to) { return toByte(from * fromWeight + to * toWeight); };
  const auto mixPixel = [=](Pixel canvas, Pixel from, Pixel to) {
    return canvas.WithColor(mix(from.B(), to.B()), mix(from.G(), to.G()), mix(from.R(), to.R()));
  };
  Transform(stage.canvas, mixPixel, stage.from, stage.to);
}

// The fade runs on past the end time, and only there can a sum leave the range of a byte.
void CrossFade(const Stage& stage) {
  if (stage.Ended()) {
    Mix(stage, [](double sum) { return static_cast<int32_t>(std::min(std::max(sum, 0.0), 255.0)); });
  } else {
    Mix(stage, [](double sum) { return static_cast<int32_t>(sum); });
  }
}

}  // namespace

bool CJxFadeEffect::Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) {
  return Paint("Fade", dst, from, to, pos, CrossFade);
}

}  // namespace Zolvand
