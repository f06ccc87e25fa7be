#include "video_effects/color/CTransparencyAjustEffect.h"

#include "video_effects/color/alpha.h"

namespace Zolvand {

CTransparencyAjustEffect::CTransparencyAjustEffect() : CBasedVideoImageEffect("transparency") {
  BindInt("transparency_scale", "0", [this](uint32_t percent) { factor_ = (percent << 8) / 100; });
}

void CTransparencyAjustEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  if (factor_ != 0) ScaleAlpha(*frame, factor_);
}

}  // namespace Zolvand
