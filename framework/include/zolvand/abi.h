// What every interface header shares: the integer types, and how the interfaces are laid out.
//
// Every interface is a binary contract: the k-th operation is the k-th virtual slot. Never reorder them or
// remove an unused one. On Windows the slots are those that Microsoft's compiler gives to these declarations,
// whichever compiler builds the host or the module; elsewhere they are GCC's.
#pragma once

// Hosts built without a C++ standard library include these headers too.
#include <stdint.h>  // NOLINT(modernize-deprecated-headers)

// A compiler that lays classes out as GCC does, building for Windows: where Microsoft's layout differs, the
// headers give it Microsoft's slots by hand.
#if defined(_WIN32) && !defined(_MSC_VER)
#define ZOLVAND_MICROSOFT_SLOTS_BY_HAND 1
#else
#define ZOLVAND_MICROSOFT_SLOTS_BY_HAND 0
#endif
