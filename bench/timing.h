#pragma once

#include <chrono>
#include <cstdint>

namespace Zolvand::Bench {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Half-way through the examples' fades and transitions.
inline constexpr int32_t kMidwayMs = 1000;

// One call, to be timed again and again.
class Job {
 public:
  virtual ~Job() = default;
  // Not timed: puts fresh input in place, so that Run never works on its own output.
  virtual void Prepare() {}
  virtual void Run() = 0;

  void Repeat(int32_t calls);
};

// The time of one call: the median of several batches' means, which ignores a disturbed batch but still
// counts work that comes only now and then. Takes about `budget`, or longer to make `minimumCalls`.
Milliseconds Time(Job& job, Milliseconds budget, int32_t minimumCalls = 1);

}  // namespace Zolvand::Bench
