#include "tests/support/rig.h"

#include "framework/imaging/vectorized.h"
#include "platform/per_thread.h"

namespace Zolvand::Testing {

void Rig::UseCpu(int32_t features) {
  cpuFeatures = features;
  AllowAvx2((features & kPackedKernelFeatures) != 0);
}

// The counter comes first in the condition, so every call is counted, even one that fails by its
// kind. With failingCall = 0 the first call fails.
bool Rig::Fails(Call call) { return failingCall == callCount++ || failing.contains(call); }

void Rig::Log(const char* call, const std::vector<std::string>& arguments) {
  if (!logging) return;
  std::string line = std::string(call) + "(";
  for (size_t i = 0; i < arguments.size(); ++i) line += (i == 0 ? "" : ", ") + arguments[i];
  log.push_back(line + ")");
}

std::vector<std::string> Rig::Logged(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.starts_with(prefix)) lines.push_back(line);
  }
  return lines;
}

Rig& TheRig() {
  return PerThread<Rig>([] { return Rig(); });
}

}  // namespace Zolvand::Testing
