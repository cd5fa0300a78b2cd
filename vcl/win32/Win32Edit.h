// Edit controls of the Windows backend that take dropped files.
#pragma once

#include "vcl/win32/WindowsApi.h"

namespace vcl {

// Makes a dropped file's name the whole text of the edit control `Edit`.
void AcceptFileDrops(HWND Edit);

}  // namespace vcl
