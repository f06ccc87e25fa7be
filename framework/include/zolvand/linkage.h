// Linkage of the functions that cross a library's boundary.
#pragma once

// Put before the definition of an exported function; everything else in our libraries is hidden.
#if defined(_WIN32)
#define ZOLVAND_EXPORT extern "C" __declspec(dllexport)
#else
#define ZOLVAND_EXPORT extern "C" __attribute__((visibility("default")))
#endif
