// Text functions, the lock and the byte queue.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/res_keeper.h"

// The non-empty pieces of `text` between any of the `delimiters`. A zero byte ends the text.
std::vector<std::string> SplitString(std::string_view text, std::string_view delimiters);
// The first position of `sub`, or -1; an empty `sub` is never found.
int32_t FindString(std::string_view text, std::string_view sub);
// The first `count` bytes; a negative count takes all.
std::string LeftString(std::string_view text, int32_t count);
// The bytes from `pos` on; a negative position gives none.
std::string MidString(std::string_view text, int32_t pos);

// Numbers are decimal whatever the process's locale. Reading skips leading blanks and stops at the first
// character that does not belong to the number.
std::string IntToString(int32_t value);
// 0 without a number; a number that does not fit keeps its low bits.
int64_t StringToInt64(std::string_view text);
int32_t StringToInt(std::string_view text);
// Nothing without a number; a number that does not fit becomes infinite or 0.
std::optional<double> StringToDouble(std::string_view text);

using LockObject = std::recursive_mutex;

std::unique_ptr<LockObject> CreateLock();
void Lock(LockObject* lock);
void Unlock(LockObject* lock);

// Holds a lock for its own lifetime.
class ScopedLock {
 public:
  explicit ScopedLock(LockObject* lock) : lock_(lock) { Lock(lock_); }
  ~ScopedLock() { Unlock(lock_); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  LockObject* lock_;
};

// A first-in, first-out queue of bytes, safe to share between threads.
class ByteFifo {
 public:
  void Write(const uint8_t* data, uint32_t length);
  // Takes up to `length` bytes and returns their number; a NULL `dst` discards them.
  uint32_t Read(uint8_t* dst, uint32_t length);
  void Clear();
  // The bytes that wait to be read.
  uint32_t Total() const;

 private:
  struct Block {
    ResKeeper bytes;
    uint32_t readPos = 0;
  };

  std::deque<Block> blocks_;
  uint32_t total_ = 0;
  std::unique_ptr<LockObject> lock_ = CreateLock();
};
