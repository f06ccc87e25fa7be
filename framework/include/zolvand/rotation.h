// How the quarter turn ("EffectNameRotate90X") tells a host where the turned picture lies in the frame.
#pragma once

#include "zolvand/abi.h"

namespace Zolvand {

// Written into the `context` argument for every frame that is turned.
struct RotatePlacement {
  uint16_t x = 0;
  uint16_t y = 0;
  int32_t reserved[2] = {0, 3};  // always these values
  uint16_t width = 0;
  uint16_t height = 0;
};
static_assert(sizeof(RotatePlacement) == 16);

// The one name that the quarter turn's IAVProc::QueryInterface answers.
inline constexpr char kPropertyInterface[] = "EffectInterfaceNameProp";  // IZolvanProperty

// Names for IZolvanProperty::GetProperty. Each is 0 until a frame has been turned.
inline constexpr char kRotateOffsetX[] = "EffectRotate90XOffX";
inline constexpr char kRotateOffsetY[] = "EffectRotate90XOffY";
inline constexpr char kRotateWidth[] = "EffectRotate90XOffW";
inline constexpr char kRotateHeight[] = "EffectRotate90XOffH";

struct ZolvanValue {
  int32_t low = 0;   // the number
  int32_t high = 0;  // always 0
};

class IZolvanProperty {
 public:
  // An unknown name records an error and gives 0.
#if ZOLVAND_MICROSOFT_SLOTS_BY_HAND  // Microsoft's compiler returns a record through the caller's pointer
  virtual ZolvanValue* GetProperty(ZolvanValue* result, const char* name) = 0;
  ZolvanValue GetProperty(const char* name) {
    ZolvanValue value;
    return *GetProperty(&value, name);
  }
#else
  virtual ZolvanValue GetProperty(const char* name) = 0;
#endif
  // Changes nothing and returns false.
  virtual bool SetProperty(const char* name, ZolvanValue value) = 0;

 protected:
  ~IZolvanProperty() = default;
};

}  // namespace Zolvand
