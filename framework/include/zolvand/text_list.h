// Texts and lists of texts that the module hands to the host.
#pragma once

#include <cstdint>

class IString {
 public:
  // Valid until the text changes or the object is released.
  virtual const char* GetText() = 0;
  virtual void SetText(const char* text) = 0;
  virtual int32_t GetLength() = 0;
  virtual int32_t GetByteCount() = 0;
  virtual const char* GetCString() = 0;
  virtual void SetText(const char* bytes, int32_t count) = 0;
  virtual void Append(const char* text) = 0;
  virtual void Append(const char* bytes, int32_t count) = 0;
  virtual void Clear() = 0;
  virtual bool IsEmpty() = 0;
  virtual void Release() = 0;
  virtual ~IString() = default;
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
  virtual ~IStrings() = default;
};
