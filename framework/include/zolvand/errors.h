// The error object that a host reads after a failed call.
#pragma once

#include "zolvand/abi.h"

enum ErrorCode : int32_t {
  ErrBadIndex = 10021000,
  ErrDuplicate = 10021002,
  ErrBadPointer = 10021003,
  ErrNotFound = 10021005,
  ErrNoMemory = 10021007,
  ErrFailed = 10021008,
  ErrNoInterface = 10021009,
  ErrBadPixelFormat = 10021010,
  ErrStdException = 10021015,
};

class IKavroException {
 public:
  // 0 means no error.
  virtual int32_t GetCode() = 0;
  virtual const char* GetMessage() = 0;
  // Returns the source file and writes the source line; `line` must not be NULL.
  virtual const char* GetFile(int32_t* line) = 0;
  // A NULL message or file is stored as an empty text.
  virtual void Set(int32_t code, const char* message, int32_t line, const char* file) = 0;
  // Resets the code and the message; the line and the file stay.
  virtual void Clear() = 0;
  virtual void Assign(IKavroException* other) = 0;

 protected:
  ~IKavroException() = default;
};

// The error library's (plarix) one function. Never returns NULL. A successful call into the module leaves
// an earlier error in place, so judge success by the call's result.
extern "C" IKavroException* GetKavroException();
