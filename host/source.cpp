/*
 * Runs the calls that an effect makes on a source so that a failure becomes a plain result and a
 * noted problem. Seek, ReadFrame and IsEnd do their work through Attempt, which does nothing after
 * a failure until Seek clears the flag.
 */
#include "host/source.h"

#include <algorithm>
#include <exception>

#include "framework/CBaseException.h"

namespace Zolvand::Host {

std::string CurrentErrorMessage() {
  try {
    // Rethrows the current exception to find its type, so this may be called only from a handler;
    // elsewhere it ends the program.
    throw;
  } catch (CBaseException& error) {
    return error.GetMessage();
  } catch (const std::exception& error) {
    return error.what();
  }
}

void Problems::Add(Problem::Kind kind, const std::string& message) {
  const Problem problem{kind, message};
  if (std::ranges::find(problems_, problem) == problems_.end()) problems_.push_back(problem);
}

template <class Body>
bool Source::Attempt(Body body) {
  if (failed_) return false;
  try {
    body();
  } catch (...) {
    failed_ = true;
    problems_.Add(Problem::Kind::Reading, CurrentErrorMessage());
  }
  return !failed_;
}

bool Source::Seek(uint32_t ms) {
  failed_ = false;
  return Attempt([&] { SeekTo(ms); });
}

bool Source::ReadFrame(IAudioBuffer** audio, IRawVideoFrame** video, void** other, int32_t wantVideo) {
  IAudioBuffer* buffer = nullptr;
  IRawVideoFrame* frame = nullptr;
  Attempt([&] {
    if (wantVideo) {
      frame = ReadVideo();
    } else {
      buffer = ReadAudio();
    }
  });
  if (audio) *audio = buffer;
  if (video) *video = frame;
  if (other) *other = nullptr;
  return buffer || frame;
}

bool Source::IsEnd() {
  // Stays true if Attempt fails or refuses, so a loop that reads up to the end also stops on a
  // failed source.
  bool ended = true;
  Attempt([&] { ended = Ended(); });
  return ended;
}

}  // namespace Zolvand::Host
