// How an effect's cost grows with threads, with pixels and with time.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <future>
#include <stdexcept>
#include <vector>

#include "bench/effect_job.h"
#include "bench/study.h"

namespace Zolvand::Bench {
namespace {

// For n threads it runs n separate jobs at once and adds up their rates.
class Threads final : public Study {
 public:
  bool Covers(const Case& subject) const override { return subject.family == Family::Filter; }
  // The target holds for filters that are bound by the processor; the others soon meet the memory's limit.
  std::string DefaultFilter() const override { return "^(oilpainting|radiate)/"; }

  Figures Measure(const Case& subject) const override {
    Figures figures;
    std::vector<std::unique_ptr<EffectJob>> jobs;
    for (int threads = 1; threads <= kMaxThreads; ++threads) {
      // Each round keeps the earlier jobs and adds one, so round 3 creates only the third. This
      // happens before any thread starts and is not measured.
      jobs.push_back(MakeEffectJob(subject));
      std::vector<std::future<double>> rates;
      rates.reserve(jobs.size());
      for (const auto& job : jobs) {
        // Without the async policy the calls could be deferred to get() and run one after another.
        // std::ref is needed because async copies its arguments, and a Job is abstract.
        rates.push_back(std::async(std::launch::async, CallsPerMs, std::ref(*job)));
      }
      // get() also rethrows what a job threw, which makes the case fail.
      for (std::future<double>& rate : rates) figures[Key(threads)].value += rate.get();
    }
    // Turns a rate into a time: 0.5 calls per ms are 2 ms a call.
    figures[kEffectMs] = 1 / figures.at(Key(1));
    return figures;
  }

  void PrintHeadings() const override {
    std::printf("%9s", "frames/s");
    for (int threads = 2; threads <= kMaxThreads; ++threads) std::printf(" %2d threads", threads);
  }

  void PrintFigures(const Case&, const Figures& figures) override {
    const double alone = figures.at(Key(1));
    std::printf("%9.1f", alone * std::milli::den);
    for (int threads = 2; threads <= kMaxThreads; ++threads) {
      std::printf(" %9.1fx", figures.at(Key(threads)) / alone);
    }
    // If one thread makes 0.25 calls per ms, shown as 250.0 frames/s, eight must make 1.5
    // together.
    if (figures.at(Key(kMaxThreads)) < kTargetGain * alone) std::fputs(kMissed, stdout);
  }

  void PrintSummary() const override {
    std::printf("\nTarget for a filter bound by the processor: %.0fx on %d threads\n", kTargetGain,
                kMaxThreads);
  }

 private:
  static constexpr int kMaxThreads = 8;
  static constexpr double kTargetGain = 6;
  static constexpr Milliseconds kBudget{400};

  // The name does not end in kTimeSuffix, so the reporter does not take the lowest rate of several
  // repetitions.
  static std::string Key(int threads) { return "calls_per_ms_" + std::to_string(threads); }

  // By the wall clock, so restoring the input counts too.
  static double CallsPerMs(Job& job) {
    const Clock::time_point start = Clock::now();
    int calls = 0;
    for (; Clock::now() - start < kBudget; ++calls) job.Repeat(1);
    // The clock is read again because the last call overruns the budget: its time has to count as
    // well as the call itself.
    return calls / Milliseconds(Clock::now() - start).count();
  }
};

class Sizes final : public Study {
 public:
  bool Covers(const Case& subject) const override {
    return subject.family == Family::Filter || subject.family == Family::Transition;
  }

  Figures Measure(const Case& subject) const override {
    Figures figures;
    Case resized = subject;
    for (const Size size : kSizes) {
      resized.size = size;
      const std::unique_ptr<EffectJob> job = MakeEffectJob(resized);
      figures[Key(size)] = Time(*job, kBudget).count();
      figures[kHasEffect].value += job->HasEffect();
    }
    // The sum counts the sizes at which the effect changed its input. 0 is reported as a note and
    // 4 is normal; 1 to 3 would compare real work with none, so the case fails.
    if (const double working = figures.at(kHasEffect); working != 0 && working != kSizes.size()) {
      throw std::runtime_error("the example gives it no work at some sizes");
    }
    // The case's own size must be one of kSizes, or at() throws and the case fails.
    figures[kEffectMs] = figures.at(Key(subject.size));
    return figures;
  }

  void PrintHeadings() const override {
    for (const Size size : kSizes) std::printf("%13s", Label(size).c_str());
    std::printf("%13s", "per pixel");
  }

  void PrintFigures(const Case&, const Figures& figures) override {
    const auto perPixel = [&](Size size) { return figures.at(Key(size)) / (size.width * size.height); };
    for (const Size size : kSizes) std::printf("%10.4f ms", figures.at(Key(size)).value);
    // 3840x2160 has 20 times the pixels of 720x576, so 1 ms at the smallest size and 20 ms at the
    // largest print 1.00x.
    std::printf("%12.2fx", perPixel(kSizes.back()) / perPixel(kSizes.front()));
    if (figures.at(kHasEffect) == 0) std::fputs(kNoEffect, stdout);
  }

  void PrintSummary() const override {
    std::puts("\nPer pixel: the largest size against the smallest; 1x is time in proportion to the pixels");
  }

 private:
  // From smallest to largest: the last column compares the back with the front.
  static constexpr std::array<Size, 4> kSizes{{{720, 576}, {1280, 720}, {1920, 1080}, {3840, 2160}}};
  static constexpr Milliseconds kBudget{100};

  static std::string Label(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
  }
  // The suffix lets the reporter take the shortest of several repetitions for each size
  // separately.
  static std::string Key(Size size) { return Label(size) + kTimeSuffix; }
};

// A menu's use of memory rises and falls with its phases, so the peaks of the run's two halves are compared.
class Memory final : public Study {
 public:
  bool Covers(const Case& subject) const override { return subject.family == Family::Menu; }

  Figures Measure(const Case& subject) const override {
    const std::unique_ptr<EffectJob> job = MakeEffectJob(subject);
    Figures figures;
    const Clock::time_point start = Clock::now();
    // Read after the job is built, so what its construction allocates belongs to the baseline and
    // not to the growth.
    figures["start_kib"] = HeapKib();
    figures["first_peak_kib"] = PeakKib(*job, kFrames / 2);
    // The same job goes on from frame 5,000, so whatever the first half left behind is still on
    // the heap.
    figures["second_peak_kib"] = PeakKib(*job, kFrames / 2);
    figures[kEffectMs] = Milliseconds(Clock::now() - start).count() / kFrames;
    return figures;
  }

  void PrintHeadings() const override {
    std::printf("%12s %12s %12s", "heap KiB", "first half", "second half");
  }

  void PrintFigures(const Case&, const Figures& figures) override {
    const double start = figures.at("start_kib");
    const double firstPeak = figures.at("first_peak_kib");
    // Peaks of 1400 and 1410 KiB after a start of 1000 print +400 and +10, which is within
    // kFlatKib.
    const double growth = figures.at("second_peak_kib") - firstPeak;
    std::printf("%12.0f %+12.0f %+12.0f%s", start, firstPeak - start, growth,
                growth > kFlatKib ? kMissed : "");
  }

  void PrintSummary() const override {
    std::printf("\nGrowth of the heap's peak over %d frames; flat is at most %.0f KiB in the second half\n",
                kFrames, kFlatKib);
  }

 private:
  static constexpr int32_t kFrames = 10000;
  static constexpr double kFlatKib = 16;

  static double HeapKib() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped separately and counted only in hblkhd. Both figures cover memory in
    // use, not freed memory that the allocator keeps.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
  }

  static double PeakKib(Job& job, int32_t frames) {
    double peak = 0;
    for (int32_t frame = 0; frame < frames; ++frame) {
      job.Repeat(1);
      // Sampled between calls, so memory that a call both takes and gives back does not show.
      peak = std::max(peak, HeapKib());
    }
    return peak;
  }
};

}  // namespace

std::unique_ptr<Study> ThreadStudy() { return std::make_unique<Threads>(); }
std::unique_ptr<Study> SizeStudy() { return std::make_unique<Sizes>(); }
std::unique_ptr<Study> MemoryStudy() { return std::make_unique<Memory>(); }

}  // namespace Zolvand::Bench
