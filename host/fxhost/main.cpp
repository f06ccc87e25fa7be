// fxhost: applies one effect of the module to a media file.

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "host/av.h"
#include "host/fxhost/render.h"

namespace Zolvand::Host {
namespace {

std::atomic<int> caughtSignal = 0;

// A signal must not end the program before it has removed its unfinished output. Nor must a second
// one: a supervisor often signals both the process and its group.
void CatchSignals() {
  struct sigaction action = {};
  action.sa_handler = [](int signal) { caughtSignal = signal; };
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    if (std::signal(signal, SIG_IGN) != SIG_IGN) sigaction(signal, &action, nullptr);  // respects nohup
  }
  std::signal(SIGXFSZ, SIG_IGN);  // the write then fails like any other
}

void Run(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return;
  av_log_set_level(AV_LOG_QUIET);
  Effect effect(options->effect, options->allowMissingMedia);
  if (options->listProperties) {
    for (const Setting& setting : options->settings) effect.Set(setting);
    effect.ListProperties(std::cout);
    if (!std::cout.flush()) throw std::runtime_error("cannot write the list of properties");
  } else {
    CatchSignals();
    Render(effect, *options, caughtSignal);
  }
}

int Fail(const std::string& message) {
  std::cerr << "fxhost: " << message << '\n';
  if (caughtSignal) {
    // Tells a calling shell to stop too. The handler stays for a second signal until here.
    std::signal(caughtSignal, SIG_DFL);
    std::raise(caughtSignal);
  }
  return EXIT_FAILURE;
}

}  // namespace
}  // namespace Zolvand::Host

int main(int argc, char** argv) {
  try {
    Zolvand::Host::Run(argc, argv);
    return EXIT_SUCCESS;
  } catch (...) {
    return Zolvand::Host::Fail(Zolvand::Host::CurrentErrorMessage());
  }
}
