// The Windows backend's message loop.
#pragma once

#include "vcl/win32/WindowsApi.h"

namespace vcl {

// Waits for one message and handles it: keyboard navigation for the forms, the window
// procedure for the rest. False when it was WM_QUIT, which is left in `Message`.
bool HandleNextMessage(MSG& Message);

}  // namespace vcl
