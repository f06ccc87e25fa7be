#include "host/fxhost/pending_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Zolvand::Host {
namespace {

namespace fs = std::filesystem;

// Those of the file that is being replaced, or of any new file.
mode_t PermissionsFor(const fs::path& target) {
  struct stat existing;
  if (stat(target.c_str(), &existing) == 0) return existing.st_mode & ACCESSPERMS;
  const mode_t mask = umask(0);
  umask(mask);
  return DEFFILEMODE & ~mask;
}

}  // namespace

PendingFile::PendingFile(const std::string& name) : failure_("cannot write " + name) {
  std::error_code error;
  target_ = fs::weakly_canonical(name, error);  // write through a link rather than replace it
  if (error) throw std::system_error(error, failure_);
  if (fs::exists(target_) && !fs::is_regular_file(target_)) {
    throw std::runtime_error(failure_ + ": not a regular file");
  }
  path_ = target_.parent_path() / ".fxhost-XXXXXX";
  descriptor_ = mkstemp(path_.data());
  Require(descriptor_ >= 0);
}

PendingFile::~PendingFile() {
  close(descriptor_);
  if (!committed_) unlink(path_.c_str());
}

void PendingFile::Commit() {
  fchmod(descriptor_, PermissionsFor(target_));  // not every file system has them
  Require(fsync(descriptor_) == 0);              // some report a full disk only now
  Require(std::rename(path_.c_str(), target_.c_str()) == 0);
  committed_ = true;
}

void PendingFile::Require(bool succeeded) const {
  if (!succeeded) throw std::system_error(errno, std::generic_category(), failure_);
}

}  // namespace Zolvand::Host
