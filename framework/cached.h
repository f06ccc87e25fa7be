#pragma once

#include <optional>
#include <utility>

namespace Zolvand {

// A value that is built on first use, and again whenever what it was built for changes.
template <class Key, class Value>
class Cached {
 public:
  // `build` returns the value for `key`. When it raises, nothing stays cached.
  template <class Build>
  Value& Get(const Key& key, Build&& build) {
    if (!entry_ || entry_->first != key) {
      entry_.reset();
      entry_.emplace(key, build());
    }
    return entry_->second;
  }

  void Reset() { entry_.reset(); }

 private:
  std::optional<std::pair<Key, Value>> entry_;
};

}  // namespace Zolvand
