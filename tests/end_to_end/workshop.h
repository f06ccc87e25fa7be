#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

namespace Zolvand::Host {

// Runs each test in an empty folder of its own, with the ffmpeg command as the maker and the judge of files.
class Workshop : public testing::Test {
 protected:
  struct Outcome {
    int status;
    std::string out;
    std::string errors;
  };

  void SetUp() override;
  void TearDown() override;

  // In these, `fxhost` is the real one, `probe` one that loads the probe module, and `ffmpeg` is quiet.
  static Outcome Try(const std::string& command);
  // The output of a command that must succeed.
  static std::string Shell(const std::string& command);

  // Two seconds of a moving 64x48 pattern at 29.97 frames a second, with different tones in two channels.
  static void MakeClip(const std::string& name, const std::string& options = "");
  static std::string Pixels(const std::string& name, const std::string& format,
                            const std::string& options = "");
  static std::string Samples(const std::string& name, const std::string& options = "");

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  std::string folder_;
};

}  // namespace Zolvand::Host
