#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "framework/owned.h"
#include "host/media_host.h"
#include "host/settings.h"
#include "zolvand/effects.h"

namespace Zolvand::Host {

// One effect of the module, which is loaded from ../lib. Whatever goes wrong during a call throws
// std::runtime_error, even if the call itself returned normally.
class Effect {
 public:
  Effect(const std::string& name, bool allowMissingMedia);

  bool IsVideo() const { return video_ != nullptr; }
  bool Has(const std::string& property);
  void Set(const Setting& setting);
  // One line each: name, type and text.
  void ListProperties(std::ostream& out);

  void Process(IRawVideoFrame& frame);
  void Process(IAudioBuffer& buffer);

 private:
  static constexpr size_t kContextBytes = 16;

  struct ModuleCloser {
    void operator()(void* module) const;
  };

  IAVProc& Proc();
  void CheckOutcome(const std::string& subject);

  std::string name_;
  bool allowMissingMedia_;
  size_t problemsSeen_ = 0;
  alignas(std::max_align_t) std::byte context_[kContextBytes] = {};
  // The module and the host must outlive the effect.
  std::unique_ptr<void, ModuleCloser> module_;
  MediaHost host_;
  Owned<IVideoProc> video_;
  Owned<IAudioProc> audio_;
};

}  // namespace Zolvand::Host
