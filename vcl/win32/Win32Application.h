// The Windows backend's application window and the form that is active.
#pragma once

#include "vcl/win32/WindowsApi.h"

namespace vcl {

// The application window, once Initialize has made it; else none. Never seen itself (it has
// no size), it carries the application title and so is the program's entry in the task bar,
// while the forms, which it owns, keep their own captions.
HWND ApplicationWindow();

// Makes `Form` the form that is activated when the program as a whole is activated.
void SetActiveForm(HWND Form);

}  // namespace vcl
