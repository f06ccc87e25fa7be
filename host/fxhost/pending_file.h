#pragma once

#include <filesystem>
#include <string>

namespace Zolvand::Host {

// A hidden file that takes its real name only on Commit, and is removed otherwise. Failures throw.
class PendingFile {
 public:
  explicit PendingFile(const std::string& name);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  // Where to write meanwhile.
  const std::string& Path() const { return path_; }
  // The start of every message about this file.
  const std::string& Failure() const { return failure_; }

  void Commit();

 private:
  void Require(bool succeeded) const;

  std::string failure_;
  std::filesystem::path target_;
  std::string path_;
  int descriptor_ = -1;
  bool committed_ = false;
};

}  // namespace Zolvand::Host
