#include <windows.h>

#include "cli/StopSignals.h"
#include "thinning/files/PendingNewFiles.h"

namespace {

void (*told)(StopOutcome outcome) = nullptr;

// Runs on a thread of its own while the run goes on, then ends the process as the
// system's own handling ends a stopped console program, whatever other handler there is.
BOOL WINAPI OnStop(DWORD /*event*/) {
  const StopOutcome outcome = StopReplacements();
  if (outcome != StopOutcome::NothingWritten) told(outcome);
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace

void RemoveNewFilesOnStop(void (*tell)(StopOutcome outcome)) {
  told = tell;
  ::SetConsoleCtrlHandler(OnStop, TRUE);
}
