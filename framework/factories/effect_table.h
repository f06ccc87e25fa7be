// What the two factories share.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/CBaseException.h"
#include "framework/extended_precision.h"
#include "zolvand/effects.h"

namespace Zolvand {

template <class Interface>
struct EffectEntry {
  std::string_view name;
  Interface* (*create)(IEffectHost* host, const char* name);
};

// Hands a constructor as much of the host and the matched name as it takes.
template <class Effect, class Interface>
Interface* New([[maybe_unused]] IEffectHost* host, [[maybe_unused]] const char* name) {
  if constexpr (std::is_constructible_v<Effect, IEffectHost*, const char*>) {
    return new Effect(host, name);
  } else if constexpr (std::is_constructible_v<Effect, IEffectHost*>) {
    return new Effect(host);
  } else {
    return new Effect();
  }
}

// The body of a factory; errors carry the factory's own location.
template <class Interface>
Interface* CreateByName(std::span<const EffectEntry<Interface>> table, IEffectHost* host, const char* name,
                        Location where = Location::current()) {
  const auto create = [&] {
    RequirePointer(name, where);
    for (const EffectEntry<Interface>& entry : table) {
      if (entry.name == name) return entry.create(host, name);
    }
    Raise(ErrNotFound, "Effect with the name does not exist", where);
  };
  const ExtendedPrecision precision;
  return Guarded(nullptr, create, where);
}

}  // namespace Zolvand
