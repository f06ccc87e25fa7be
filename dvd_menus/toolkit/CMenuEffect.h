// The bases of the menu effects, which compose a picture into the host's frame instead of filtering it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "dvd_menus/toolkit/captions.h"
#include "dvd_menus/toolkit/layers.h"
#include "dvd_menus/toolkit/sized_layers.h"
#include "framework/CBasedVideoEffect.h"
#include "framework/cached.h"

namespace Zolvand {

// Has "width" and "height", sets itself up on the first frame and counts the frames that it draws. An error
// while drawing is recorded, but the call still returns the frame as far as it got.
class CMenuEffect : public CBasedVideoImageEffect {
 public:
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) final;

 protected:
  // Errors that have no origin of their own are recorded with `where`, which lies in the menu's source file.
  CMenuEffect(const char* name, IEffectHost* host, const char* noFrameMessage = kNullPointer,
              Location where = Location::current());

  // Runs before each frame until it has returned true.
  virtual bool Initialize() = 0;
  virtual void Draw(IRawVideoFrame& frame) = 0;

  // Menu properties start as "0" or the empty text.
  using CBasedVideoImageEffect::Bind;
  void Bind(const char* name, int32_t& field) { Bind(name, "0", field); }
  void Bind(const char* name, std::string& field) { Bind(name, "", field); }
  // A property that is accepted and changes nothing.
  void AcceptText(const char* name) { AddProperty(name, {}); }
  void AcceptInt(const char* name) { AddProperty(name, {"0", int32_t{0}}); }
  // A path that is opened the moment it is set.
  void BindOpenedAtOnce(const char* name, Clip& clip);
  // The entries' number and paths, and those of their lists that are parsed the moment they are set.
  void BindLayers(Layers& layers, std::span<const LayerList> lists = kAllLayerLists);
  // All of those, and "additionSourceSizes".
  void BindSizedLayers(SizedLayers& entries);

  IEffectHost* Host() const { return host_; }
  // The host's context for the frame being drawn.
  void* Context() const { return context_; }

  // "width" and "height" as they are now.
  Size MenuSize() const { return size_; }
  // The size to scale to: MenuSize as it was when first asked for, until the frames' size or format changes.
  Size ScaledSize(IRawVideoFrame& frame);

  // Never reset, not by a seek either; the first frame drawn is number 1.
  int32_t FrameNumber() const { return frameNumber_; }
  int32_t CountFrame();

 private:
  IEffectHost* host_;
  const char* noFrameMessage_;
  Location where_;
  void* context_ = nullptr;
  Size size_;
  Cached<std::pair<PixelFormat, Size>, Size> scaledSize_;
  bool ready_ = false;
  int32_t frameNumber_ = 0;
};

// A menu with a list of captions: "textNumber" and "textInfos".
class CCaptionedMenu : public CMenuEffect {
 protected:
  CCaptionedMenu(const char* name, IEffectHost* host, const char* noFrameMessage = kNullPointer,
                 Location where = Location::current());

  bool DrawCaptions(IRawVideoFrame& canvas, const CaptionRule& rule) {
    return captions_.Draw(canvas, FrameNumber(), rule);
  }

  Captions captions_;
};

}  // namespace Zolvand
