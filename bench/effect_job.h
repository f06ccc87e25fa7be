// ProcessInPlace as a job.
#pragma once

#include <memory>

#include "bench/cases.h"
#include "bench/timing.h"

namespace Zolvand::Bench {

// Prepare throws std::runtime_error when the last call left an error with the module or the host.
class EffectJob : public Job {
 public:
  // Makes one more call and tells whether it changed its input.
  virtual bool HasEffect() = 0;
  // A plain copy of the input.
  virtual std::unique_ptr<Job> MakeCopy() = 0;
  // The case's rival on the same input.
  virtual std::unique_ptr<Job> MakeRival() = 0;
};

// The effect with its example's settings, warmed up: its media are loaded, and a menu has played its opening.
std::unique_ptr<EffectJob> MakeEffectJob(const Case& subject);

}  // namespace Zolvand::Bench
