#pragma once

#include <chrono>
#include <cstdint>

namespace Zolvand::Host {

// A line on the terminal that appears once a run proves long, and is wiped when the run ends.
class Progress {
 public:
  // `totalMs` is 0 when it is not known.
  explicit Progress(int64_t totalMs) : totalMs_(totalMs) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress();

  void Show(int64_t doneMs);

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{500};

  int64_t totalMs_;
  Clock::time_point due_ = Clock::now() + kInterval;
  bool shown_ = false;
};

}  // namespace Zolvand::Host
