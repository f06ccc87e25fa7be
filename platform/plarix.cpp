// The error library: one error object for each thread.
#include "framework/CBaseException.h"
#include "zolvand/linkage.h"

ZOLVAND_EXPORT IKavroException* GetKavroException() {
  thread_local CBaseException error("", 0, 0, "");
  return &error;
}
