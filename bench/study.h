// The questions that fxbench answers, each as one table.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/cases.h"

namespace Zolvand::Bench {

// Named results of one case; they also go into Google Benchmark's output files.
using Figures = benchmark::UserCounters;

// Every study gives this one: the effect's time for a call.
inline constexpr char kEffectMs[] = "ms";
// Ends the names of all other times. Of several repetitions, each time is shown at its shortest.
inline constexpr char kTimeSuffix[] = "_ms";
// 0 when the effect did not change its input.
inline constexpr char kHasEffect[] = "has_effect";

inline constexpr char kMissed[] = "  MISSED";
inline constexpr char kNoEffect[] = "  (leaves this input as it is)";

class Study {
 public:
  virtual ~Study() = default;

  virtual bool Covers(const Case& subject) const = 0;
  // Picks the cases when the command line does not.
  virtual std::string DefaultFilter() const { return "."; }
  virtual Figures Measure(const Case& subject) const = 0;

  // Both print the columns behind the effect and its format.
  virtual void PrintHeadings() const = 0;
  virtual void PrintFigures(const Case& subject, const Figures& figures) = 0;
  virtual void PrintSummary() const {}
};

// Each effect beside a plain copy and its rival.
std::unique_ptr<Study> SpeedStudy();
// The throughput of 1 to 8 effect objects, each on its own thread.
std::unique_ptr<Study> ThreadStudy();
// The time for a pixel from 720x576 to 3840x2160.
std::unique_ptr<Study> SizeStudy();
// The growth of the heap over 10,000 frames of a menu.
std::unique_ptr<Study> MemoryStudy();

}  // namespace Zolvand::Bench
