// The error library: one error object for each thread.
#include "framework/CBaseException.h"
#include "platform/per_thread.h"
#include "zolvand/linkage.h"

ZOLVAND_EXPORT IKavroException* GetKavroException() {
  return &PerThread<CBaseException>([] { return CBaseException("", 0, 0, ""); });
}
