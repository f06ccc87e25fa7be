// The switches and counters behind the stand-in platform and the fake host. Each thread has its own.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/sizes.h"
#include "zolvand/platform.h"

namespace Zolvand::Testing {

// The calls on the host and the platform that can be made to fail.
enum class Call {
  GetImporter,
  CreateTextSource,
  OpenSource,
  QueryInterface,
  Seek,
  ReadFrame,
  Clone,
  CreateConverter,
  Convert,
  CreateResampler,
  Resample,
  CreateCropPan,
  AddMargins,
};

struct Rig {
  int32_t cpuFeatures = kPackedKernelFeatures;  // what ZolvandGetCPUFeatures reports; see UseCpu
  int32_t resultPadding = 3;                    // bytes behind each row of a frame that the platform makes
  int64_t maxPixels = kMaxPixels;               // there is no converter to a larger size

  std::set<Call> failing;              // each call of these kinds fails
  std::optional<int64_t> failingCall;  // so does the call with this number, counted from 0
  int64_t callCount = 0;

  // While `logging`, a line for each call, such as "OpenSource(a.png, ImageImporter)" or "Seek(a.png, 0)".
  bool logging = false;
  std::vector<std::string> log;

  int64_t liveObjects = 0;
  int64_t convertedPixels = 0;

  // Reports `features` to the effects, and lets the module take its AVX2 variants only where they allow the
  // packed-integer kernels, so that a test sees either the narrowest code or the widest. The AVX2 switch is
  // the module's own and holds for the whole process, not for this thread's rig alone.
  void UseCpu(int32_t features);

  // Counts a call and tells whether it is to fail.
  bool Fails(Call call);
  void Log(const char* call, const std::vector<std::string>& arguments);
  // The logged lines that begin with `prefix`.
  std::vector<std::string> Logged(const std::string& prefix) const;
};

Rig& TheRig();

// Counts the object that holds it among the rig's live objects.
struct Tracked {
  Tracked() { ++TheRig().liveObjects; }
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --TheRig().liveObjects; }
};

}  // namespace Zolvand::Testing
