#pragma once

#include "vcl/win32/WindowsApi.h"

namespace vcl {

// Registers the window class `Name`, whose windows have `Procedure`, the program's icon and
// the arrow pointer, and are filled with `Background` (none: the procedure paints them).
ATOM RegisterWindowClass(const wchar_t* Name, WNDPROC Procedure, HBRUSH Background);

}  // namespace vcl
