/*
 * Checks the per-thread error record and the string list that reports through it. Code run under
 * Guarded turns exceptions into a record, which Recorded compares and clears and NoError expects
 * to be empty. List calls signal failure by their return value and leave the reason in the same
 * record, so each check has to follow its call directly.
 */
#include <new>
#include <stdexcept>
#include <thread>

#include "framework/CBaseException.h"
#include "framework/StringImpl.h"
#include "tests/support/effect_test.h"

namespace Zolvand::Testing {
namespace {

using Errors = EffectTest;
using TextList = EffectTest;

// GetFile fills in the line as well, so it has to run before the line is turned into text.
std::string Origin() {
  int32_t line = 0;
  const std::string file = GetKavroException()->GetFile(&line);
  return file + ":" + std::to_string(line);
}

std::string Here(int line) { return "tests/framework/errors_test.cpp:" + std::to_string(line); }

TEST_F(Errors, CarryTheLineThatRaisedOrElseTheLineThatGuards) {
  const auto raise = [] { Raise(ErrFailed, "own"); };
  EXPECT_FALSE(Guarded(raise));
  // The offset points at the line with the Raise call, not at Guarded. Inserting a line between
  // them breaks the test.
  EXPECT_EQ(Origin(), Here(__LINE__ - 2));
  EXPECT_TRUE(Recorded(10021008, "own"));

  const int result = Guarded(-1, []() -> int { throw std::runtime_error("standard"); });
  // A standard exception knows no line, so the record names that of the Guarded call. The -1
  // passed to it is what it returns on failure.
  EXPECT_EQ(Origin(), Here(__LINE__ - 1));
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(Recorded(10021015, "standard"));

  Guarded([] { throw std::bad_alloc(); });
  EXPECT_TRUE(Recorded(10021015, "bad allocation"));
  // Something that is not a standard exception gets the code of ErrFailed, not that of standard
  // exceptions.
  Guarded([] { throw 7; });
  EXPECT_TRUE(Recorded(10021008, "Unknown exception"));
}

TEST_F(Errors, ClearKeepsTheOriginAndEachThreadHasItsOwn) {
  IKavroException& error = *GetKavroException();
  error.Set(5, "message", 7, "file");
  // Assigning the record to itself must not lose its text.
  error.Assign(&error);
  std::thread([] { EXPECT_TRUE(NoError()); }).join();
  EXPECT_TRUE(Recorded(5, "message"));
  // Recorded has cleared the error just above, yet file and line survive the clearing.
  EXPECT_TRUE(NoError());
  EXPECT_EQ(Origin(), "file:7");
  // Null texts are stored as empty ones.
  error.Set(6, nullptr, 8, nullptr);
  EXPECT_EQ(Origin(), ":8");
  EXPECT_TRUE(Recorded(6, ""));
}

TEST_F(TextList, InsertsFindsAndRemoves) {
  CStringsImpl list;
  EXPECT_EQ(list.AddString("b"), 0);
  EXPECT_EQ(list.InsertString(0, "a"), 0);
  EXPECT_EQ(list.InsertString(2, ""), 2);
  // The list is now a, b, an empty text and b: equal texts are allowed.
  EXPECT_EQ(list.Add(new CStringImpl("b")), 3);
  EXPECT_TRUE(list.GetAt(2)->IsEmpty());
  // The search compares texts, not objects, so the object at 3 is found at 1. Once that entry is
  // removed, the other b moves down to 2.
  EXPECT_EQ(list.IndexOf(list.GetAt(3)), 1);
  EXPECT_TRUE(list.RemoveAt(1));
  EXPECT_EQ(list.IndexOfText("b"), 2);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(TextList, RefusesBadArguments) {
  CStringsImpl list;
  list.AddString("a");
  const auto fails = [](int32_t index, ErrorCode code, const char* message) {
    return index == -1 && Recorded(code, message, "StringImpl.h");
  };
  EXPECT_TRUE(fails(list.InsertString(2, "x"), ErrBadIndex, "Bad index"));
  EXPECT_TRUE(fails(list.InsertString(-1, "x"), ErrBadIndex, "Bad index"));
  // Adding the very object that is already in the list is refused, though another with the same
  // text would be accepted.
  EXPECT_TRUE(fails(list.Add(list.GetAt(0)), ErrDuplicate, "Resource duplicated"));
  EXPECT_TRUE(fails(list.Add(nullptr), ErrBadPointer, "Bad pointer"));
  EXPECT_TRUE(fails(list.AddString(nullptr), ErrBadPointer, "Bad pointer"));
  EXPECT_TRUE(fails(list.IndexOf(nullptr), ErrBadPointer, "Bad pointer"));
  EXPECT_TRUE(fails(list.IndexOfText("A"), ErrNotFound, "The request resource does not exist"));
  EXPECT_FALSE(list.RemoveAt(1));
  // A successful GetAt does not clear the record, so the error from RemoveAt is still there to
  // check.
  EXPECT_NE(list.GetAt(0), nullptr);
  EXPECT_TRUE(Recorded(ErrBadIndex, "Bad index")) << "GetAt leaves an earlier error";
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_TRUE(NoError()) << "GetCount clears it";
}

TEST_F(TextList, TextsCountBytes) {
  CStringImpl text("old");
  // The explicit length keeps the zero byte and cuts the c. The appends add d and then ef, 6 bytes
  // in all.
  text.SetText("a\0bc", 3);
  text.Append("d");
  text.Append("efg", 2);
  EXPECT_EQ(std::string(text.GetText(), text.GetLength()), std::string("a\0bdef", 6));
}

}  // namespace
}  // namespace Zolvand::Testing
