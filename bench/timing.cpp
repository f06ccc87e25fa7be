/*
 * Splits a measurement into five batches and returns the median of their means, so that two
 * disturbed batches cannot decide the result.
 */
#include "bench/timing.h"

#include <algorithm>
#include <array>

namespace Zolvand::Bench {
namespace {

constexpr int32_t kBatches = 5;

Milliseconds TimeBatch(Job& job, Milliseconds budget, int32_t minimumCalls) {
  const auto deadline = Clock::now() + budget;
  Milliseconds total{};
  int32_t calls = 0;
  // The deadline includes Prepare's time, although only Run's is summed.
  for (; calls < minimumCalls || Clock::now() < deadline; ++calls) {
    job.Prepare();
    const Clock::time_point start = Clock::now();
    job.Run();
    total += Clock::now() - start;
  }
  return total / calls;
}

}  // namespace

void Job::Repeat(int32_t calls) {
  for (int32_t call = 0; call < calls; ++call) {
    Prepare();
    Run();
  }
}

Milliseconds Time(Job& job, Milliseconds budget, int32_t minimumCalls) {
  std::array<Milliseconds, kBatches> means;
  for (Milliseconds& mean : means) {
    // Rounded up: 500 calls make 100 a batch, and 1 still makes 1, so no batch divides by zero
    // calls.
    mean = TimeBatch(job, budget / kBatches, (minimumCalls + kBatches - 1) / kBatches);
  }
  std::ranges::sort(means);
  return means[kBatches / 2];
}

}  // namespace Zolvand::Bench
