// The base of a class that implements an interface with a virtual destructor.
#pragma once

#include "zolvand/abi.h"

#if ZOLVAND_MICROSOFT_SLOTS_BY_HAND
// Where the interface declares Microsoft's deleting destructor by hand, the class gives it a body and a
// virtual destructor of its own, which destroys the whole object.
template <class Interface>
class Implements : public Interface {
 public:
  virtual ~Implements() = default;

  void* DeletingDestructor(uint32_t flags) final {
    void* const self = this;
    if (flags & 1) {
      delete this;
    } else {
      this->~Implements();
    }
    return self;
  }
};
#else
template <class Interface>
using Implements = Interface;
#endif
