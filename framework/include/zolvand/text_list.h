// Texts and lists of texts that the module hands to the host.
#pragma once

#include "zolvand/abi.h"

class IString {
 public:
  // Valid until the text changes or the object is released.
  virtual const char* GetText() = 0;
  // Microsoft's compiler puts overloads together at the first one's slot, the last declared first.
#if ZOLVAND_MICROSOFT_SLOTS_BY_HAND
  virtual void SetText(const char* bytes, int32_t count) = 0;
#endif
  virtual void SetText(const char* text) = 0;
  virtual int32_t GetLength() = 0;
  virtual int32_t GetByteCount() = 0;
  virtual const char* GetCString() = 0;
#if ZOLVAND_MICROSOFT_SLOTS_BY_HAND
  virtual void Append(const char* bytes, int32_t count) = 0;
  virtual void Append(const char* text) = 0;
#else
  virtual void SetText(const char* bytes, int32_t count) = 0;
  virtual void Append(const char* text) = 0;
  virtual void Append(const char* bytes, int32_t count) = 0;
#endif
  virtual void Clear() = 0;
  virtual bool IsEmpty() = 0;
  virtual void Release() = 0;
#if ZOLVAND_MICROSOFT_SLOTS_BY_HAND  // Microsoft's compiler gives a virtual destructor one slot
  virtual void* DeletingDestructor(uint32_t flags) = 0;  // bit 0 frees the object too; returns it

 protected:
  ~IString() = default;
#else
  virtual ~IString() = default;
#endif
};

// Owns its items. Operations that return an index return -1 on failure. All but GetAt clear the error object.
class IStrings {
 public:
  virtual void Release() = 0;
  virtual int32_t GetCount() = 0;
  virtual int32_t Add(IString* item) = 0;
  virtual int32_t AddString(const char* text) = 0;
  // On failure the item stays the caller's.
  virtual int32_t Insert(int32_t index, IString* item) = 0;
  virtual int32_t InsertString(int32_t index, const char* text) = 0;
  virtual bool RemoveAt(int32_t index) = 0;
  // Finds the first item with the same text.
  virtual int32_t IndexOf(IString* item) = 0;
  virtual int32_t IndexOfText(const char* text) = 0;
  virtual IString* GetAt(int32_t index) = 0;
  virtual void Clear() = 0;
#if ZOLVAND_MICROSOFT_SLOTS_BY_HAND  // Microsoft's compiler gives a virtual destructor one slot
  virtual void* DeletingDestructor(uint32_t flags) = 0;  // bit 0 frees the object too; returns it

 protected:
  ~IStrings() = default;
#else
  virtual ~IStrings() = default;
#endif
};
