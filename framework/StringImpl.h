// The module's text and list of texts.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/CBaseException.h"
#include "framework/implements.h"
#include "framework/owned.h"
#include "zolvand/text_list.h"

class CStringImpl final : public Implements<IString> {
 public:
  // `text` must not be NULL here, unlike in SetText and Append, because std::string cannot be
  // built from a null pointer. InsertString checks for that before it constructs an item.
  explicit CStringImpl(const char* text = "") : text_(text) {}

  // Points into text_, so the result is valid only until the text changes or the object is
  // released.
  const char* GetText() override { return text_.c_str(); }
  void SetText(const char* text) override { text_ = text ? text : ""; }
  // Counts bytes, not characters: a two-byte UTF-8 letter adds 2.
  int32_t GetLength() override { return static_cast<int32_t>(text_.size()); }
  int32_t GetByteCount() override { return GetLength(); }
  const char* GetCString() override { return GetText(); }
  void SetText(const char* bytes, int32_t count) override { text_ = Bytes(bytes, count); }
  void Append(const char* text) override { text_ += text ? text : ""; }
  void Append(const char* bytes, int32_t count) override { text_ += Bytes(bytes, count); }
  void Clear() override { text_.clear(); }
  bool IsEmpty() override { return text_.empty(); }
  // Needs an object that was made with new; the pointer is dead afterwards.
  void Release() override { delete this; }

 private:
  // NULL, or a count of 0 or less, gives an empty text. Zero bytes within the count are kept: for
  // the three bytes 'a', 0, 'b' GetLength gives 3, while a reader of GetText stops after "a".
  static std::string Bytes(const char* bytes, int32_t count) {
    return bytes && count > 0 ? std::string(bytes, count) : std::string();
  }

  std::string text_;
};

// A list that owns its items: a successful Insert takes the item over, and removal, Clear or
// destruction lets it go. Failures reach the host as kNoIndex, false or NULL with an error
// recorded. Most methods clear the pending error first, so that what is pending afterwards comes
// from the call itself.
class CStringsImpl final : public Implements<IStrings> {
 public:
  // Going through Clear means that destroying a list also clears the host's pending error.
  ~CStringsImpl() override { Clear(); }

  void Release() override { delete this; }

  int32_t GetCount() override {
    ClearError();
    return Count();
  }

  int32_t Add(IString* item) override { return Insert(Count(), item); }
  int32_t AddString(const char* text) override { return InsertString(Count(), text); }

  // Takes ownership of `item` only when it returns an index. On kNoIndex the caller still owns the
  // item and has to release it.
  int32_t Insert(int32_t index, IString* item) override {
    return Guarded(kNoIndex, [&] {
      ClearError();
      RequirePointer(item);
      // The limit is one past the count so that an item can go at the end: with 3 items, 0 to 3
      // are accepted and 4 is not.
      RequireIndex(index, Count() + 1);
      // Compares addresses, not texts, so two items may hold equal text. The same object held
      // twice would be released twice.
      if (std::ranges::any_of(items_, [&](const auto& held) { return held.get() == item; })) {
        Raise(ErrDuplicate, "Resource duplicated");
      }
      // Make room first: the item must stay the caller's if that fails.
      items_.emplace(items_.begin() + index)->reset(item);
      return index;
    });
  }

  int32_t InsertString(int32_t index, const char* text) override {
    return Guarded(kNoIndex, [&] {
      RequirePointer(text);
      // The unique_ptr deletes the new item unless the list took it. Insert reports failure by its
      // result instead of raising, so ownership is given up only after that result has been
      // tested; releasing sooner would leak the item on failure.
      auto item = std::make_unique<CStringImpl>(text);
      const int32_t inserted = Insert(index, item.get());
      if (inserted != kNoIndex) std::ignore = item.release();
      return inserted;
    });
  }

  bool RemoveAt(int32_t index) override {
    return Guarded([&] {
      ClearError();
      RequireIndex(index, Count());
      items_.erase(items_.begin() + index);
    });
  }

  // Searches by text, not by identity. If items 0 and 2 both hold "a", asking for item 2 returns
  // 0.
  int32_t IndexOf(IString* item) override {
    return Guarded(kNoIndex, [&] {
      ClearError();
      RequirePointer(item);
      return IndexOfText(item->GetText());
    });
  }

  // Returns the first exact, case-sensitive match. Finding nothing counts as an error: the host
  // gets kNoIndex and a pending ErrNotFound, even when the list is empty.
  int32_t IndexOfText(const char* text) override {
    return Guarded(kNoIndex, [&] {
      ClearError();
      RequirePointer(text);
      for (int32_t index = 0; index < Count(); ++index) {
        // An item may come from the host and return NULL as its text; strcmp must not see that, so
        // such an item never matches.
        const char* held = items_[index]->GetText();
        if (held && std::strcmp(held, text) == 0) return index;
      }
      Raise(ErrNotFound, "The request resource does not exist");
    });
  }

  // Lends the item without giving it away: the list still releases it, so the pointer must not be
  // used after the item is removed or the list is cleared.
  IString* GetAt(int32_t index) override {
    return Guarded(nullptr, [&] {
      RequireIndex(index, Count());
      return items_[index].get();
    });
  }

  void Clear() override {
    Guarded([&] {
      ClearError();
      items_.clear();
    });
  }

 private:
  static constexpr int32_t kNoIndex = -1;

  static void ClearError() { GetKavroException()->Clear(); }

  // `limit` is exclusive. The default for `where` is evaluated at the call, so the error names the
  // line of the method that asked for the check.
  static void RequireIndex(int32_t index, int32_t limit, Location where = Location::current()) {
    if (index < 0 || index >= limit) Raise(ErrBadIndex, "Bad index", where);
  }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  std::vector<Owned<IString>> items_;
};
