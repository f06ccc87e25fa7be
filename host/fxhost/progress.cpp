/*
 * Redraws one status line on stderr, at most once per interval and only on a terminal.
 */
#include "host/fxhost/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace Zolvand::Host {
namespace {

// Returns to the first column and erases to the end of the line.
constexpr char kWipeLine[] = "\r\033[K";

}  // namespace

Progress::~Progress() {
  if (shown_) std::fputs(kWipeLine, stderr);
}

void Progress::Show(int64_t doneMs) {
  if (Clock::now() < due_) return;
  due_ = Clock::now() + kInterval;
  if (!isatty(STDERR_FILENO)) return;
  std::fprintf(stderr, "%s%.1f s", kWipeLine, doneMs / 1000.0);
  if (totalMs_ > 0) {
    // Caps overshoot: 10.2 s of 10 s shows 100%.
    std::fprintf(stderr, " of %.1f s (%.0f%%)", totalMs_ / 1000.0,
                 std::min(100.0 * doneMs / totalMs_, 100.0));
  }
  shown_ = true;
}

}  // namespace Zolvand::Host
