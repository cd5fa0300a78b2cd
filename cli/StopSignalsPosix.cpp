#include <pthread.h>

#include <csignal>
#include <system_error>
#include <thread>

#include "cli/StopSignals.h"
#include "thinning/files/PendingNewFiles.h"

void RemoveNewFilesOnStop(void (*tell)(StopOutcome outcome)) {
  // The write past the limit then fails with EFBIG, and the run says so.
  std::signal(SIGXFSZ, SIG_IGN);
  sigset_t stops;
  sigemptyset(&stops);
  for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction current {};
    // A signal the program was started to ignore (nohup, a background job) stays ignored.
    if (::sigaction(stop, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
      sigaddset(&stops, stop);
    }
  }
  // Blocked in every thread, the run's own included, the stops reach only the one thread
  // that waits for them; it may then do what a signal handler may not.
  if (::pthread_sigmask(SIG_BLOCK, &stops, nullptr) != 0) return;
  try {
    std::thread([stops, tell] {
      int stop = 0;
      if (::sigwait(&stops, &stop) != 0) return;
      const StopOutcome outcome = StopReplacements();
      if (outcome != StopOutcome::NothingWritten) tell(outcome);
      std::signal(stop, SIG_DFL);
      ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
      std::raise(stop);
    }).detach();
  } catch (const std::system_error&) {
    // Without the thread, the stops end the program as they always did.
    ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
  }
}
