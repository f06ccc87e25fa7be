/*
 * Carries C++ exceptions into the error object that GetKavroException returns. Raise throws a
 * CBaseException with a code and a place; RecordCurrentException, called from a catch handler,
 * sorts the current exception by type and stores its code, text and place.
 */
#include "framework/CBaseException.h"

#include <exception>
#include <new>
#include <utility>

namespace {

void Record(IKavroException& error, Location where) {
  const auto line = static_cast<int32_t>(where.line());
  try {
    // Throws the exception being handled again to find its type; with none being handled, this
    // would end the program. The handler for bad_alloc must precede that of its base,
    // std::exception.
    throw;
  } catch (CBaseException& exception) {
    // Keeps the place stored in the exception; `where` serves only the other types.
    error.Assign(&exception);
  } catch (const std::bad_alloc&) {
    // Standard libraries word this differently; hosts expect this text.
    error.Set(ErrStdException, "bad allocation", line, where.file_name());
  } catch (const std::exception& exception) {
    error.Set(ErrStdException, exception.what(), line, where.file_name());
  } catch (...) {
    error.Set(ErrFailed, "Unknown exception", line, where.file_name());
  }
}

}  // namespace

CBaseException::CBaseException(const char* message, int32_t code, int32_t line, const char* file) {
  Set(code, message, line, file);
}

CBaseException::CBaseException(IKavroException* pending) { Assign(pending); }

const char* CBaseException::GetFile(int32_t* line) {
  if (line) *line = line_;
  return file_.c_str();
}

void CBaseException::Set(int32_t code, const char* message, int32_t line, const char* file) {
  code_ = code;
  line_ = line;
  // Either text may point into this object.
  std::string newFile = file ? file : "";
  // The file text is copied before message_ changes, and the message before file_ does, so neither
  // source is overwritten too early.
  message_ = message ? message : "";
  file_ = std::move(newFile);
}

void CBaseException::Clear() {
  code_ = 0;
  message_.clear();
}

void CBaseException::Assign(IKavroException* other) {
  if (!other || other == this) return;
  const int32_t code = other->GetCode();
  const char* message = other->GetMessage();
  int32_t line = 0;
  const char* file = other->GetFile(&line);
  Set(code, message, line, file);
}

void Raise(ErrorCode code, const std::string& message, Location where) {
  throw CBaseException(message.c_str(), code, static_cast<int32_t>(where.line()), where.file_name());
}

void RecordCurrentException(Location where) noexcept {
  try {
    Record(*GetKavroException(), where);
  } catch (...) {
    // The error object itself failed, so there is nowhere left to report to.
  }
}
