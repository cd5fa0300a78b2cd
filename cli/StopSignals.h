#pragma once

#include "thinning/files/PendingNewFiles.h"

// Lets whatever stops the program (SIGINT, SIGTERM, SIGHUP and SIGQUIT, unless the program
// was started with them ignored; on Windows Ctrl-C, Ctrl-Break, closing the console,
// logging off and shutting down) first remove the new file of a destination being
// replaced, so that the destination stays as it was, and call `tell` with what the stop
// left; the program then ends as it would have. A file size limit (SIGXFSZ) ends no run:
// the write that passes it fails and is reported as a full disk is. Called first thing,
// before any other thread starts.
void RemoveNewFilesOnStop(void (*tell)(StopOutcome outcome));
