/*
 * Gives each test a temporary working folder and runs shell commands in it. SetUp enters the
 * folder and exports the host programs' paths, Try wraps a command in a script that captures its
 * output in files, and Shell adds the check for success. MakeClip, Pixels and Samples are ffmpeg
 * commands built on Shell.
 */
#include "tests/end_to_end/workshop.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Zolvand::Host {
namespace {

// Removing the file keeps captured output out of the test's folder. An empty file gives an empty
// string.
std::string Take(const char* name) {
  std::ostringstream content;
  content << std::ifstream(name, std::ios::binary).rdbuf();
  std::filesystem::remove(name);
  return content.str();
}

}  // namespace

void Workshop::SetUp() {
  folder_ = std::filesystem::temp_directory_path() / "zolvand-XXXXXX";
  // mkdtemp replaces the X's in place, so folder_ holds the real name afterwards.
  ASSERT_TRUE(mkdtemp(folder_.data()));
  std::filesystem::current_path(folder_);
  setenv("FXHOST", FXHOST, 1);
  setenv("PROBE_HOST", PROBE_HOST, 1);
}

void Workshop::TearDown() {
  // Leaves the folder before deleting it.
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(folder_);
}

Workshop::Outcome Workshop::Try(const std::string& command) {
  // Inside the function, `command` skips the function of the same name, which would otherwise call
  // itself forever. The exec redirects everything after it, pipelines included.
  const std::string script = R"(
      fxhost() { "$FXHOST" "$@"; }
      probe() { "$PROBE_HOST" "$@"; }
      ffmpeg() { command ffmpeg -nostdin -v error -y "$@"; }
      exec >stdout 2>stderr; )" +
                             command;
  const int status = std::system(script.c_str());
  return {status, Take("stdout"), Take("stderr")};
}

std::string Workshop::Shell(const std::string& command) {
  const Outcome outcome = Try(command);
  EXPECT_EQ(outcome.status, 0) << command << '\n' << outcome.errors;
  return outcome.out;
}

void Workshop::MakeClip(const std::string& name, const std::string& options) {
  Shell(
      "ffmpeg -f lavfi -i testsrc2=64x48:30000/1001:2 -f lavfi -i "
      "'aevalsrc=sin(t*t*900)/2|sin(t*700)/4:d=2' " +
      options + " " + name);
}

std::string Workshop::Pixels(const std::string& name, const std::string& format, const std::string& options) {
  // Passthrough neither repeats nor drops frames, so frame n starts at n times the frame size.
  return Shell("ffmpeg -i " + name + " " + options + " -fps_mode passthrough -pix_fmt " + format +
               " -f rawvideo -");
}

std::string Workshop::Samples(const std::string& name, const std::string& options) {
  return Shell("ffmpeg -i " + name + " " + options + " -f s16le -");
}

}  // namespace Zolvand::Host
