#pragma once

#include "framework/CBaseException.h"
#include "framework/owned.h"

namespace Zolvand {

// A clone of a frame or buffer. When there is none, raises the error that the failed Clone left pending, or
// else "No enough memory".
template <class Media>
Owned<Media> RequireClone(Media& media, Location where = Location::current()) {
  Owned<Media> clone(media.Clone());
  if (clone) return clone;
  if (IKavroException* pending = GetKavroException(); pending->GetCode() != 0) throw CBaseException(pending);
  RaiseNoMemory(where);
}

}  // namespace Zolvand
