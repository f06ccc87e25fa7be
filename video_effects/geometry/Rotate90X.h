#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/converter.h"
#include "framework/imaging/view.h"
#include "framework/imaging/working_format.h"
#include "zolvand/rotation.h"

namespace Zolvand {

// Turns the picture by a quarter, scaled to fit the frame and centred between black bars.
class CRotate90X final : public CBasedVideoImageEffect, public IZolvanProperty {
 public:
  static constexpr char kDirectionProperty[] = "Rotate90XDerection";
  enum Direction : int32_t { kLeft = 1, kRight = 2 };

  CRotate90X();
  void* QueryInterface(const char* name) override;
  // Writes a RotatePlacement into `context`.
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

  using CBasedVideoImageEffect::GetProperty;
  using CBasedVideoImageEffect::SetProperty;
  // The record goes back through the caller's pointer where IZolvanProperty says so.
#if ZOLVAND_MICROSOFT_SLOTS_BY_HAND
  ZolvanValue* GetProperty(ZolvanValue* result, const char* name) override {
    *result = Placement(name);
    return result;
  }
#else
  ZolvanValue GetProperty(const char* name) override { return Placement(name); }
#endif
  bool SetProperty(const char*, ZolvanValue) override { return false; }

 private:
  ZolvanValue Placement(const char* name);
  void Turn(IRawVideoFrame& frame, void* context);

  int32_t direction_ = kLeft;
  Rect placement_;
  Converter scaler_;
  WorkingFormat yuv_{PixelFormatYUV420P};
};

}  // namespace Zolvand
