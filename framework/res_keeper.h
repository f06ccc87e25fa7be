// Owners of heap blocks that report a failed allocation as "No enough memory".
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "framework/CBaseException.h"

class AlignedResKeeper {
 public:
  explicit AlignedResKeeper(uint32_t alignment) : block_(nullptr, Deleter{std::align_val_t{alignment}, 0}) {}

  // Replaces the block by one of `size` undefined bytes. After a failure the keeper is empty, and the error
  // names this header, or `where` for an owner that reports its own shortages.
  void Allocate(uint64_t size) { Allocate(size, Location::current()); }
  void Allocate(uint64_t size, Location where) {
    Free();
    if (size > std::numeric_limits<uint32_t>::max()) RaiseNoMemory(where);
    Deleter& deleter = block_.get_deleter();
    block_.reset(static_cast<uint8_t*>(::operator new(size, deleter.alignment, std::nothrow)));
    if (!block_) RaiseNoMemory(where);
    deleter.size = static_cast<uint32_t>(size);
  }

  void Free() { block_.reset(); }

  uint8_t* Data() const { return block_.get(); }
  uint32_t Size() const { return block_ ? block_.get_deleter().size : 0; }

 private:
  struct Deleter {
    std::align_val_t alignment;
    uint32_t size;
    void operator()(uint8_t* block) const { ::operator delete(block, alignment); }
  };

  std::unique_ptr<uint8_t, Deleter> block_;
};

// A block with the general heap's alignment.
class ResKeeper : public AlignedResKeeper {
 public:
  ResKeeper() : AlignedResKeeper(alignof(std::max_align_t)) {}
};
