#pragma once

#include "vcl/win32/WindowsApi.h"

#include "vcl/ExtCtrls.h"

namespace vcl {

// The window class of panels: its window text is the caption, drawn centred in the font
// given by WM_SETFONT inside the bevels.
const wchar_t* PanelClassName();
void SetBevels(HWND Panel, TBevelCut Outer, TBevelCut Inner);

}  // namespace vcl
