/*
 * Times each effect beside a plain copy of its input and, where the case names one, its
 * libavfilter rival. Measure is const and only returns figures; PrintFigures turns them into
 * ratios, prints the row and gathers the speed-ups and misses that PrintSummary reads. The summary
 * therefore has to come after all rows, and a failed case, which gets no figures printed, does not
 * enter into it.
 */
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/effect_job.h"
#include "bench/study.h"

namespace Zolvand::Bench {
namespace {

constexpr Milliseconds kEffectBudget{150};
constexpr Milliseconds kCopyBudget{25};
constexpr Milliseconds kRivalBudget{100};
constexpr int32_t kMenuFrames = 500;  // long enough for the phases of a loop

// Fits ratios: 2x and 8x average to 4x, not 5x. The list must not be empty, which PrintMean makes
// sure of.
double GeometricMean(const std::vector<double>& values) {
  double logSum = 0;
  for (const double value : values) logSum += std::log(value);
  return std::exp(logSum / static_cast<double>(values.size()));
}

class Speed final : public Study {
 public:
  bool Covers(const Case&) const override { return true; }

  Figures Measure(const Case& subject) const override {
    const std::unique_ptr<EffectJob> job = MakeEffectJob(subject);
    Figures figures;
    figures[kEffectMs] = Time(*job, kEffectBudget, subject.family == Family::Menu ? kMenuFrames : 1).count();
    figures[kHasEffect] = job->HasEffect();
    figures["copy_ms"] = Time(*job->MakeCopy(), kCopyBudget).count();
    if (!subject.rival.empty()) figures["rival_ms"] = Time(*job->MakeRival(), kRivalBudget).count();
    return figures;
  }

  void PrintHeadings() const override {
    std::printf("%9s %8s %8s  %-19s %9s %9s", "ms", "copies", "ceiling", "rival", "rival ms", "speed-up");
  }

  void PrintFigures(const Case& subject, const Figures& figures) override {
    const double ms = figures.at(kEffectMs);
    const double copies = ms / figures.at("copy_ms");
    // A case without a ceiling cannot miss this target. With one of 5, 3 ms against a copy of 0.5
    // ms is 6 copies and a miss.
    bool missed = subject.ceiling && copies > *subject.ceiling;
    std::printf("%9.4f %8.1f", ms, copies);
    subject.ceiling ? std::printf(" %8.0f", *subject.ceiling) : std::printf(" %8s", "-");
    if (!subject.rival.empty()) {
      const double rivalMs = figures.at("rival_ms");
      std::printf("  %-19s %9.4f %8.2fx", subject.RivalName().c_str(), rivalMs, rivalMs / ms);
      speedUps_[subject.family].push_back(rivalMs / ms);
      // Slower than the rival is a miss too, but a row that fails both targets still counts once.
      missed |= rivalMs < ms;
    }
    if (figures.at(kHasEffect) == 0) std::fputs(kNoEffect, stdout);
    if (missed) std::fputs(kMissed, stdout);
    misses_ += missed;
  }

  void PrintSummary() const override {
    std::puts("");
    const int meanMisses =
        PrintMean(Family::Filter, "filters") + PrintMean(Family::Transition, "transitions");
    std::printf("Targets missed: %d\n", misses_ + meanMisses);
  }

 private:
  // Tells whether the target was missed.
  bool PrintMean(Family family, const char* name) const {
    // Happens when the filter picked no case of this family with a rival; that is no miss.
    if (!speedUps_.contains(family)) return false;
    const std::vector<double>& speedUps = speedUps_.at(family);
    const double mean = GeometricMean(speedUps);
    const bool missed = mean < kMeanSpeedUpTarget;
    std::printf("Geometric mean of the speed-ups, %s (%zu measured): %.1fx, target %.0fx%s\n", name,
                speedUps.size(), mean, kMeanSpeedUpTarget, missed ? kMissed : "");
    return missed;
  }

  std::map<Family, std::vector<double>> speedUps_;
  int misses_ = 0;
};

}  // namespace

std::unique_ptr<Study> SpeedStudy() { return std::make_unique<Speed>(); }

}  // namespace Zolvand::Bench
