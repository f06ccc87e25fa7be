// Captions: rendered by the host, moved and faded by a theme's rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dvd_menus/toolkit/dvd_effects_utils.h"

namespace Zolvand {

// Whether a caption is painted in its colour after rendering, or left as the host drew it.
enum class Recolor { No, Yes };

// The host's text importer with the converter that brings captions to a canvas's format. It must outlive what
// it renders.
class TextRenderer {
 public:
  explicit TextRenderer(IEffectHost* host);

  // The result has no frame when rendering failed.
  Clip Render(const TextInfo& info, Recolor recolor = Recolor::Yes);

  // Makes the converter for a canvas; false when there is none.
  bool Prepare(IRawVideoFrame& canvas);
  // Draws a caption, if it was rendered, on the canvas last prepared for.
  void Draw(IRawVideoFrame& canvas, const TextItem& item, double weight);

 private:
  Owned<ITextImporter> importer_;
  Converter converter_;
};

// A motion changes the caption's stored position on each frame that shows it, so its steps add up.
using CaptionMotion = void (*)(TextInfo& info, int32_t frameNumber, size_t index);

// For captions flagged as moving: the step grows with each frame, and both limits follow the sign of the
// speed.
void MoveWhenFlagged(TextInfo& info, int32_t frameNumber, size_t index);
// For all captions: a step of speed * frame number that stops at endX on its way right, and Drift.
void AccelerateRight(TextInfo& info, int32_t frameNumber, size_t index);
// The vertical half of most motions: a constant step that stops at endY on its way up.
void Drift(TextInfo& info);

enum class Fade {
  None,
  WhenFlagged,     // captions flagged as fading, from their startTrans
  FromStartTrans,  // all captions
  FromZero,        // all captions, whatever their startTrans
};

enum class Shown { FromStartFrame, Always };

struct CaptionRule {
  Fade fade = Fade::None;
  CaptionMotion motion = nullptr;
  Shown shown = Shown::FromStartFrame;
  size_t first = 0;  // the captions before this one are the theme's own to draw
};

inline constexpr CaptionRule kStandardCaptions{Fade::WhenFlagged, MoveWhenFlagged};

// The captions of "textNumber" and "textInfos".
class Captions {
 public:
  explicit Captions(IEffectHost* host) : renderer_(host) {}

  // Renders them; none when the count and the descriptions disagree.
  void Build(Recolor recolor = Recolor::Yes);
  // False until Build has had a count that can be allocated.
  bool Exist() const { return items_.has_value(); }
  // The captions that were built, as far as the count, which may be set again later, reaches.
  std::span<TextItem> Items();

  // False, with nothing drawn, when there is no converter to the canvas's format.
  bool Draw(IRawVideoFrame& canvas, int32_t frameNumber, const CaptionRule& rule);

  TextRenderer& Renderer() { return renderer_; }

  int32_t count = 0;
  std::string descriptions;  // joined by backslashes

 private:
  TextRenderer renderer_;
  std::optional<std::vector<TextItem>> items_;
};

}  // namespace Zolvand
