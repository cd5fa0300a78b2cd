#pragma once

#include "vcl/win32/WindowsApi.h"

#include "vcl/String.h"

namespace vcl {

// What screen readers take of a control beyond what Windows knows of it, through Active
// Accessibility's annotations: a name where the caption does not say enough, a role where
// the window class has none of its own. Needs COM on the thread; without the annotation
// service (older wine) the control stays as Windows shows it.
void SetAccessibleName(HWND Control, const String& Name);
// A status bar, named by its text, which Windows announces again when it changes.
void SetStatusBarRole(HWND Control);

}  // namespace vcl
