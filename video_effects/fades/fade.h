// What the four fades share: a level that follows the position, and the two ways of applying it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

enum class FadeDirection { In, Out };

// Works out how much of the picture shows at a position, in 256ths.
class CFadeEffect : public CBasedVideoImageEffect {
 public:
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) final;

 protected:
  CFadeEffect(FadeDirection direction, const std::string& minName, const std::string& maxName,
              uint32_t maxLevel);

  // `level` lies in 0..256.
  virtual void Apply(IRawVideoFrame& frame, uint16_t level) = 0;

 private:
  FadeDirection direction_;
  uint32_t minLevel_ = 0;
  uint32_t maxLevel_;
};

// Scales the alpha channel.
class CAlphaFadeEffect : public CFadeEffect {
 protected:
  explicit CAlphaFadeEffect(FadeDirection direction);

 private:
  void Apply(IRawVideoFrame& frame, uint16_t level) final;
};

// Blends the picture with a solid colour.
class CColorFadeEffect : public CFadeEffect {
 protected:
  explicit CColorFadeEffect(FadeDirection direction);

 private:
  void Apply(IRawVideoFrame& frame, uint16_t level) final;

  uint32_t color_ = 0;
};

}  // namespace Zolvand
