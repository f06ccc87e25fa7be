#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/bgra_stage.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// A clip as worn film: grain, scratches and dust, and later two framing pictures.
class COldAge final : public CCaptionedMenu {
 public:
  explicit COldAge(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  void DrawFilm(Pixels canvas, Pixels clip);
  void DrawDust(Pixels canvas);
  void DrawFraming(Pixels canvas);

  std::string sourcePath_;
  Clip clip_;
  Layers layers_;
  BgraStage stage_;
  Scratch<int8_t> grain_;
};

}  // namespace Zolvand
