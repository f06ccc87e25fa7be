/*
 * Reads numbers from text, cuts and splits strings, and queues bytes in blocks behind a recursive
 * lock. Both number parsers start with SplitSign, so the sign is applied only to the finished
 * value. ByteFifo appends whole blocks at the back and uses them up from the front, and the count
 * of unread bytes changes under the same lock as the blocks.
 */
#include "framework/sysutils.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace {

std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

struct SignedText {
  bool negative = false;
  std::string_view magnitude;
};

// A text of blanks alone makes the search give npos; min turns that into the full length, because
// remove_prefix must not go past the end.
SignedText SplitSign(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return {negative, text};
}

// Whether a number that no double can hold is too large rather than too small.
bool IsHuge(std::string_view number) {
  // The exponent plus the digits before the point is weighed against the place of the first
  // nonzero digit. 1e999 gives 999 + 1 > 0, so huge; 0.001e-400 gives -400 + 1 > 4, which is
  // false, so tiny.
  const size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
  const size_t pointAt = std::min(number.find('.'), exponentAt);
  const size_t firstDigitAt = number.find_first_of("123456789");
  const std::string_view exponent = number.substr(std::min(exponentAt + 1, number.size()));
  return StringToDouble(exponent).value_or(0) + static_cast<double>(pointAt) >
         static_cast<double>(firstDigitAt);
}

}  // namespace

std::vector<std::string> SplitString(std::string_view text, std::string_view delimiters) {
  text = UpToZero(text);
  std::vector<std::string> pieces;
  for (size_t start = text.find_first_not_of(delimiters); start != std::string_view::npos;) {
    // For the last piece this is npos: substr shortens the oversized count to what is left, and
    // the next search from npos ends the loop.
    const size_t end = text.find_first_of(delimiters, start);
    pieces.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(delimiters, end);
  }
  return pieces;
}

int32_t FindString(std::string_view text, std::string_view sub) {
  const size_t pos = sub.empty() ? std::string_view::npos : text.find(sub);
  return pos == std::string_view::npos ? -1 : static_cast<int32_t>(pos);
}

std::string LeftString(std::string_view text, int32_t count) {
  // The cast makes a negative count huge, so -1 returns the whole text, even past a zero byte; a
  // shorter cut ends at the first one.
  if (static_cast<uint32_t>(count) >= text.size()) return std::string(text);
  return std::string(UpToZero(text.substr(0, count)));
}

std::string MidString(std::string_view text, int32_t pos) {
  if (static_cast<uint32_t>(pos) >= text.size()) return {};
  return std::string(UpToZero(text.substr(pos)));
}

std::string IntToString(int32_t value) { return std::to_string(value); }

int64_t StringToInt64(std::string_view text) {
  const auto [negative, digits] = SplitSign(text);
  uint64_t value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') break;
    value = value * 10 + static_cast<uint64_t>(digit - '0');
  }
  // Unsigned arithmetic wraps where signed overflow would be undefined, so even the lowest int64_t
  // can be read.
  return static_cast<int64_t>(negative ? 0 - value : value);
}

int32_t StringToInt(std::string_view text) { return static_cast<int32_t>(StringToInt64(text)); }

std::optional<double> StringToDouble(std::string_view text) {
  const auto [negative, number] = SplitSign(text);
  // from_chars accepts a minus of its own, so without this test "+-5" would be read as -5.
  if (number.starts_with('-')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::invalid_argument) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value unchanged when it is out of range, but still sets the end of the
    // number, which bounds what IsHuge examines.
    value = IsHuge({number.data(), end}) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

std::unique_ptr<LockObject> CreateLock() { return std::make_unique<LockObject>(); }

void Lock(LockObject* lock) {
  RequirePointer(lock);
  lock->lock();
}

void Unlock(LockObject* lock) {
  RequirePointer(lock);
  lock->unlock();
}

void ByteFifo::Write(const uint8_t* data, uint32_t length) {
  // Empty writes add no block, so each queued block has at least one unread byte.
  if (!data || length == 0) return;
  Block block;
  block.bytes.Allocate(length, Location::current());  // the queue's own shortage
  std::memcpy(block.bytes.Data(), data, length);

  const ScopedLock guard(lock_.get());
  // Subtracting keeps the test itself from overflowing. It comes before push_back, so a refused
  // write leaves the queue as it was.
  if (length > std::numeric_limits<uint32_t>::max() - total_) RaiseNoMemory();
  blocks_.push_back(std::move(block));
  total_ += length;
}

uint32_t ByteFifo::Read(uint8_t* dst, uint32_t length) {
  const ScopedLock guard(lock_.get());
  uint32_t copied = 0;
  while (copied < length && !blocks_.empty()) {
    // One read may span blocks: with blocks of 3 and 5 bytes, reading 4 takes 3 and drops the
    // first block, then takes 1 and leaves the second at readPos 1.
    Block& front = blocks_.front();
    const uint32_t count = std::min(length - copied, front.bytes.Size() - front.readPos);
    if (dst) std::memcpy(dst + copied, front.bytes.Data() + front.readPos, count);
    copied += count;
    front.readPos += count;
    if (front.readPos == front.bytes.Size()) blocks_.pop_front();
  }
  total_ -= copied;
  return copied;
}

void ByteFifo::Clear() {
  const ScopedLock guard(lock_.get());
  blocks_.clear();
  total_ = 0;
}

uint32_t ByteFifo::Total() const {
  const ScopedLock guard(lock_.get());
  return total_;
}
