/*
 * Takes each host call to the derived menu's drawing: the frame is checked, setup runs until it
 * succeeds, and then the menu draws, all under one error guard. Properties are tied to fields, or
 * to callbacks that open or parse a value once it is set. The size to scale to is kept apart from
 * the bound width and height, and a menu advances the frame count itself.
 */
#include "dvd_menus/toolkit/CMenuEffect.h"

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"

namespace Zolvand {

CMenuEffect::CMenuEffect(const char* name, IEffectHost* host, const char* noFrameMessage, Location where)
    : CBasedVideoImageEffect(name), host_(host), noFrameMessage_(noFrameMessage), where_(where) {
  Bind("width", size_.width);
  Bind("height", size_.height);
}

void CMenuEffect::Process(void* context, int32_t, IRawVideoFrame* frame) {
  const auto draw = [&] {
    Require(frame, noFrameMessage_, where_);
    context_ = context;
    // Draw runs even if Initialize returned false; only an exception skips it, and setup is then
    // tried again on the next frame.
    if (!ready_) ready_ = Initialize();
    Draw(*frame);
  };
  Guarded(draw, where_);
}

void CMenuEffect::BindOpenedAtOnce(const char* name, Clip& clip) {
  BindText(name, "", [this, &clip](const std::string& path) { clip = Clip::Open(host_, path); });
}

void CMenuEffect::BindLayers(Layers& layers, std::span<const LayerList> lists) {
  BindInt("additionSourceNumber", "0", [&layers](int32_t count) { layers.SetCount(count); });
  Bind("additionSourcePaths", layers.paths);
  Bind("maskPaths", layers.maskPaths);
  for (const LayerList& list : lists) {
    // The parser is copied because the callback outlives this loop, while the layers are held by
    // reference and must live as long as the property.
    BindText(list.name, "",
             [&layers, parse = list.parse](const std::string& text) { parse(layers.Records(), text); });
  }
}

void CMenuEffect::BindSizedLayers(SizedLayers& entries) {
  // Ahead of BindLayers, since the first declaration of a name stays.
  BindInt("additionSourceNumber", "0", [&entries](int32_t count) { entries.SetCount(count); });
  BindText("additionSourceSizes", "", [&entries](const std::string& list) { entries.AppendSizes(list); });
  BindLayers(entries.layers);
}

Size CMenuEffect::ScaledSize(IRawVideoFrame& frame) {
  // With unchanged frames, a width set from 360 to 400 after the first call still gives 360 here.
  const Size size = scaledSize_.Get({frame.GetPixelFormat(), SizeOf(frame)}, [&] { return size_; });
  // Nothing can be made at such a size, so the host may still correct it.
  if (!IsAllocatable(size)) scaledSize_.Reset();
  return size;
}

int32_t CMenuEffect::CountFrame() { return frameNumber_ = WrappingAdd(frameNumber_, 1); }

CCaptionedMenu::CCaptionedMenu(const char* name, IEffectHost* host, const char* noFrameMessage,
                               Location where)
    : CMenuEffect(name, host, noFrameMessage, where), captions_(host) {
  Bind("textNumber", captions_.count);
  Bind("textInfos", captions_.descriptions);
}

}  // namespace Zolvand
