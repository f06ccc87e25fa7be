/*
 * Builds captions from a delimited list and draws them with motion and fading. Build parses and
 * renders each text once; after that, Draw lets the rule's motion change the stored position,
 * works out the weight and blends the rendered text in. Since positions carry over from call to
 * call, Draw should run once per frame.
 */
#include "dvd_menus/toolkit/captions.h"

#include <algorithm>

#include "dvd_menus/toolkit/motion.h"
#include "framework/sysutils.h"

namespace Zolvand {
namespace {

double WeightOf(const TextInfo& info, int32_t frameNumber, Fade fade) {
  // Negative before the start frame; with start frame 10, frame 14 has age 4.
  const int32_t age = WrappingSub(frameNumber, info.startFrame);
  if (fade == Fade::None || (fade == Fade::WhenFlagged && !info.isFading)) return 1;
  if (fade == Fade::FromZero) return FadeWeight(static_cast<double>(age) * info.fadeSpeed, info.endTrans);
  return FadeWeight(Advance(info.startTrans, info.fadeSpeed, age), info.endTrans);
}

}  // namespace

TextRenderer::TextRenderer(IEffectHost* host)
    : importer_(host ? host->GetImporter(kTextImporter) : nullptr) {}

Clip TextRenderer::Render(const TextInfo& info, Recolor recolor) {
  Clip rendered(CreateTextSource(importer_.get(), info));
  if (rendered.ReadOnce() && recolor == Recolor::Yes) {
    RecolorText(rendered.Frame(), info.red, info.green, info.blue);
  }
  return rendered;
}

bool TextRenderer::Prepare(IRawVideoFrame& canvas) {
  // Sets the converter that Draw blends with, so this must come first for each canvas.
  return static_cast<bool>(converter_.To(canvas.GetPixelFormat()));
}

void TextRenderer::Draw(IRawVideoFrame& canvas, const TextItem& item, double weight) {
  if (item.source.Frame()) BlendOverlay(item.source.Frame(), &canvas, item.info, weight, converter_);
}

void MoveWhenFlagged(TextInfo& info, int32_t frameNumber, size_t) {
  if (!info.isMoving) return;
  const int32_t age = WrappingSub(frameNumber, info.startFrame);
  const int32_t x = Advance(info.x, info.speed, age);
  // Uses x before it is held at its end. With x 10, formulaK 0.5, formulaB 1, age 3 and y 20, the
  // result is (5 + 1) * 3 + 20 = 38.
  const int32_t y = Trunc((x * info.formulaK + info.formulaB) * age + info.y);
  info.x = HoldAt(x, info.endX, info.speed >= 0);
  // The sign of the horizontal speed picks the direction for y as well, whichever way y really
  // moves.
  info.y = HoldAt(y, info.endY, info.speed >= 0);
}

void AccelerateRight(TextInfo& info, int32_t frameNumber, size_t) {
  info.x = std::min(Advance(info.x, info.speed, frameNumber), info.endX);
  Drift(info);
}

void Drift(TextInfo& info) {
  // Takes one equal step per call and never leaves y below endY: from 100, with speed 4, formulaK
  // -0.5 and formulaB 0, it goes to 98, or stays at 99 if that is endY.
  info.y = std::max(Trunc(info.y + info.speed * info.formulaK + info.formulaB), info.endY);
}

void Captions::Build(Recolor recolor) {
  items_.reset();
  if (!IsAllocatable(count)) return;
  items_.emplace();
  const std::vector<std::string> texts = SplitString(descriptions, "\\");
  // All or nothing: two texts with a count of 3 give no captions.
  if (std::ssize(texts) != count) return;
  for (const std::string& text : texts) {
    TextItem& item = items_->emplace_back();
    ParseTextInfo(item.info, text);
    item.source = renderer_.Render(item.info, recolor);
  }
}

std::span<TextItem> Captions::Items() {
  if (!items_) return {};
  // The count is a bound property and may have changed since Build.
  return UpToCount(*items_, count);
}

bool Captions::Draw(IRawVideoFrame& canvas, int32_t frameNumber, const CaptionRule& rule) {
  if (!renderer_.Prepare(canvas)) return false;
  const std::span<TextItem> items = Items();
  for (size_t index = rule.first; index < items.size(); ++index) {
    TextInfo& info = items[index].info;
    // A start frame of 0 means never started, so such a caption stays hidden under
    // Shown::FromStartFrame.
    const bool started = info.startFrame != 0 && frameNumber >= info.startFrame;
    if (!started && rule.shown == Shown::FromStartFrame) continue;
    if (rule.motion) rule.motion(info, frameNumber, index);
    renderer_.Draw(canvas, items[index], WeightOf(info, frameNumber, rule.fade));
  }
  return true;
}

}  // namespace Zolvand
