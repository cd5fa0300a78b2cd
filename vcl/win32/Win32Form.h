#pragma once

#include "vcl/win32/WindowsApi.h"

#include <memory>

#include "vcl/Native.h"

namespace vcl {

// The window of `Form` and its controls, as windows of the Windows API.
std::unique_ptr<NativeForm> NewWin32Form(TForm& Form, const TFormDescription& Description);

// Whether `Window` is the window of a form.
bool IsFormWindow(HWND Window);

}  // namespace vcl
