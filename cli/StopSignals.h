#pragma once

// Lets whatever stops the program (SIGINT, SIGTERM and SIGHUP, unless the program was
// started with them ignored; on Windows Ctrl-C, Ctrl-Break, closing the console, logging
// off and shutting down) first remove the new file of a destination being replaced, so
// that the destination stays as it was, and call `tell` to say so; the program then ends
// as it would have. Called first thing, before any other thread starts.
void RemoveNewFilesOnStop(void (*tell)());
