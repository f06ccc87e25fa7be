// fxbench: runs one study of the module's effects and prints it as a table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ratio>
#include <string_view>

#include "bench/cases.h"
#include "bench/study.h"
#include "host/source.h"
#include "platform/ffmpeg.h"

namespace Zolvand::Bench {
namespace {

// Printed to stdout as the library's help and to stderr when Main rejects the command line. The
// limits it quotes are written by hand, so a change to kMaxThreads, kSizes or kFrames in the
// scaling studies has to be repeated here.
constexpr char kUsage[] = R"(usage: fxbench [--threads | --sizes | --memory] [--benchmark_OPTION ...]

Times ProcessInPlace of every effect with its example's settings, on one thread, beside a plain
copy of the frame and the libavfilter filter that does the same job.

  --threads   instead, the throughput of filters on 1 to 8 threads
  --sizes     instead, the time of filters and transitions from 720x576 to 3840x2160
  --memory    instead, the growth of the menus' memory over 10,000 frames

  --benchmark_filter=REGEX     only the cases that match, which are named like invert/bgra
  --benchmark_repetitions=N    show the shortest of N measurements of each time
  --benchmark_out=FILE         also write the figures as JSON
  --benchmark_list_tests       list the cases
)";

// The headings and the rows both go through here, so their columns line up.
void PrintLabels(const std::string& effect, const std::string& format) {
  std::printf("%-26s %-8s", effect.c_str(), format.c_str());
}

// Prints one row for each case as the library reports it. It holds only references, so the study
// and the list of cases must outlive it, as they do in Main.
class TableReporter final : public benchmark::BenchmarkReporter {
 public:
  TableReporter(Study& study, const std::vector<Case>& cases) : study_(study), cases_(cases) {}

  bool Failed() const { return failed_; }

  // Returning false would make the library run no case at all.
  bool ReportContext(const Context&) override {
    PrintLabels("effect", "format");
    study_.PrintHeadings();
    std::puts("");
    return true;
  }

  // Gets the repetitions of one case, and then once more their statistics.
  void ReportRuns(const std::vector<Run>& runs) override {
    // The statistics arrive in a call of their own; skipping it keeps a case to one row.
    if (runs.empty() || runs.front().run_type == Run::RT_Aggregate) return;
    // The search relies on Main registering cases from this same list under Name(), so a match
    // exists; if two cases shared a name, both would show the first one's labels.
    const Case& subject = *std::ranges::find(cases_, runs.front().run_name.function_name, &Case::Name);
    PrintLabels(subject.effect, subject.FormatName());
    // One failed repetition fails the whole case, because a run that threw has no figures to look
    // up.
    if (const auto failure = std::ranges::find(runs, true, &Run::error_occurred); failure != runs.end()) {
      std::printf("FAILED: %s", failure->error_message.c_str());
      failed_ = true;
    } else {
      study_.PrintFigures(subject, BestOf(runs));
    }
    std::puts("");
    std::fflush(stdout);
  }

  void Finalize() override { study_.PrintSummary(); }

 private:
  // The effect's fastest repetition; but a rival gets as many tries as the effect.
  static Figures BestOf(const std::vector<Run>& runs) {
    // Figures that are not times all come from this one repetition, so they stay consistent with
    // each other.
    Figures best = std::ranges::min(runs, {}, &Run::real_accumulated_time).counters;
    for (auto& [name, figure] : best) {
      // The effect's own "ms" lacks the underscore and is left alone. Repetitions with ms 2.0 and
      // rival_ms 5.0, then 2.2 and 4.6, give 2.0 and 4.6.
      if (!name.ends_with(kTimeSuffix)) continue;
      for (const Run& run : runs) figure.value = std::min(figure.value, run.counters.at(name).value);
    }
    return best;
  }

  Study& study_;
  const std::vector<Case>& cases_;
  bool failed_ = false;
};

// A study repeats its calls by itself, in one iteration: the library would fill its minimum time with the
// timed part alone, which for a fast effect means minutes of restoring the input.
void Register(const Study& study, const Case& subject) {
  // It runs later, inside RunSpecifiedBenchmarks, so both references must stay valid until then;
  // Main's vector of cases is const and never reallocates.
  const auto measure = [&study, &subject](benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
      try {
        state.counters = study.Measure(subject);
        // The library wants seconds: 2.5 ms becomes 0.0025. BestOf ranks the repetitions by this
        // time.
        state.SetIterationTime(state.counters.at(kEffectMs) / std::milli::den);
      } catch (...) {
        // An exception ends only this case; the others still run.
        state.SkipWithError(Host::CurrentErrorMessage().c_str());
        break;
      }
    }
  };
  benchmark::RegisterBenchmark(subject.Name().c_str(), measure)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

std::unique_ptr<Study> StudyFor(std::string_view option) {
  if (option.empty()) return SpeedStudy();
  if (option == "--threads") return ThreadStudy();
  if (option == "--sizes") return SizeStudy();
  if (option == "--memory") return MemoryStudy();
  return nullptr;
}

int Main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv, [] { std::fputs(kUsage, stdout); });
  // Initialize has removed the library's own options from argv, so at most one study option may be
  // left.
  const std::unique_ptr<Study> study = argc > 2 ? nullptr : StudyFor(argc == 2 ? argv[1] : "");
  if (!study) {
    std::fputs(kUsage, stderr);
    return EXIT_FAILURE;
  }
  av_log_set_level(AV_LOG_ERROR);

  const std::vector<Case> cases = AllCases();
  for (const Case& subject : cases) {
    if (study->Covers(subject)) Register(*study, subject);
  }
  const std::string filter = benchmark::GetBenchmarkFilter();
  TableReporter table(*study, cases);
  // No match counts as failure, so a mistyped filter does not pass for a successful run.
  const size_t matched =
      benchmark::RunSpecifiedBenchmarks(&table, filter.empty() ? study->DefaultFilter() : filter);
  benchmark::Shutdown();
  if (table.Failed()) std::fputs("fxbench: some effects FAILED\n", stderr);
  return matched == 0 || table.Failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace
}  // namespace Zolvand::Bench

int main(int argc, char** argv) { return Zolvand::Bench::Main(argc, argv); }
