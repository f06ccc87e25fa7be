#pragma once

#include <memory>

struct Releaser {
  template <class T>
  void operator()(T* object) const {
    object->Release();
  }
};

// Sole owner of an object that ends with Release.
template <class T>
using Owned = std::unique_ptr<T, Releaser>;
