#include <windows.h>

#include "PendingNewFiles.h"
#include "StopSignals.h"

namespace {

void (*told)() = nullptr;

// Runs on a thread of its own; the process ends when it returns, or when the system's own
// handler that comes next ends it.
BOOL WINAPI OnStop(DWORD /*event*/) {
  if (StopReplacements()) told();
  return FALSE;
}

}  // namespace

void RemoveNewFilesOnStop(void (*tell)()) {
  told = tell;
  ::SetConsoleCtrlHandler(OnStop, TRUE);
}
