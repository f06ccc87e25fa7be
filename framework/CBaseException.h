// Errors are exceptions inside the module, and entries in the host's error object at its boundary.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <type_traits>

#include "zolvand/errors.h"

// The only exception that the module raises.
class CBaseException final : public IKavroException {
 public:
  CBaseException(const char* message, int32_t code, int32_t line, const char* file);
  explicit CBaseException(IKavroException* pending);

  int32_t GetCode() override { return code_; }
  const char* GetMessage() override { return message_.c_str(); }
  const char* GetFile(int32_t* line) override;
  void Set(int32_t code, const char* message, int32_t line, const char* file) override;
  void Clear() override;
  void Assign(IKavroException* other) override;

 private:
  int32_t code_ = 0;
  std::string message_;
  int32_t line_ = 0;
  std::string file_;
};

// Errors carry the file and line of the call that raises or guards them.
using Location = std::source_location;

[[noreturn]] void Raise(ErrorCode code, const std::string& message, Location where = Location::current());

[[noreturn]] inline void RaiseNoMemory(Location where = Location::current()) {
  Raise(ErrNoMemory, "No enough memory", where);
}

// Raises "Bad pointer" for a raw or smart pointer that is NULL.
template <class Pointer>
void RequirePointer(const Pointer& pointer, Location where = Location::current()) {
  if (!pointer) Raise(ErrBadPointer, "Bad pointer", where);
}

// Writes the exception that is being handled into the host's error object.
void RecordCurrentException(Location where) noexcept;

// Runs `body`. Whatever it raises is recorded for the host, and `fallback` is returned in place of its
// result.
template <class Body>
std::invoke_result_t<Body> Guarded(std::invoke_result_t<Body> fallback, Body&& body,
                                   Location where = Location::current()) noexcept {
  try {
    return body();
  } catch (...) {
    RecordCurrentException(where);
    return fallback;
  }
}

// The same for a body without a result; tells whether it ran to its end.
template <class Body>
  requires std::is_void_v<std::invoke_result_t<Body>>
bool Guarded(Body&& body, Location where = Location::current()) noexcept {
  return Guarded(
      false,
      [&] {
        body();
        return true;
      },
      where);
}
