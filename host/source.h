// What the host's media sources have in common.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zolvand/host_services.h"

namespace Zolvand::Host {

inline bool IsName(const char* name, std::string_view wanted) { return name && name == wanted; }

// The message of the exception that is being handled, be it a standard one or the frame class's.
std::string CurrentErrorMessage();

// Why a call from an effect failed; the interfaces themselves can only say that it did.
struct Problem {
  enum class Kind { Opening, Reading };

  Kind kind;
  std::string message;

  bool operator==(const Problem&) const = default;
};

// Each problem once, however often an effect tries again.
class Problems {
 public:
  void Add(Problem::Kind kind, const std::string& message);
  const std::vector<Problem>& All() const { return problems_; }

 private:
  std::vector<Problem> problems_;
};

// Keeps exceptions from reaching the module: one is noted as a problem, and ends the source until the next
// seek.
class Source : public IMediaSource {
 public:
  explicit Source(Problems& problems) : problems_(problems) {}
  virtual ~Source() = default;

  bool Seek(uint32_t ms) final;
  bool ReadFrame(IAudioBuffer** audio, IRawVideoFrame** video, void** other, int32_t wantVideo) final;
  bool IsEnd() final;
  void Release() final { delete this; }

 private:
  virtual void SeekTo(uint32_t ms) = 0;
  virtual bool Ended() = 0;
  // Both give NULL at the end.
  virtual IRawVideoFrame* ReadVideo() = 0;
  virtual IAudioBuffer* ReadAudio() { return nullptr; }

  template <class Body>
  bool Attempt(Body body);

  Problems& problems_;
  bool failed_ = false;
};

}  // namespace Zolvand::Host
