#pragma once

// The calling thread's own T, made by `make` on first use.
template <class T, class Make>
T& PerThread(Make make) {
#if defined(__MINGW32__)
  // MinGW frees a thread's storage before it runs the destructors of what lies there, so nothing may have
  // one. Only tests are built that way; the module's own per-thread state has no destructor.
  thread_local T* const instance = new T(make());
  return *instance;
#else
  thread_local T instance = make();
  return instance;
#endif
}
