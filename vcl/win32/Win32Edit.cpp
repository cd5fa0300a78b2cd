#include "vcl/win32/Win32Edit.h"

#include <shellapi.h>

#include <string>

namespace vcl {

namespace {

// The edit control's own procedure is kept in the window's user data; a dropped file's name
// becomes the whole text, everything else goes to that procedure.
LRESULT CALLBACK FileDropEditProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_DROPFILES) {
    auto* drop = reinterpret_cast<HDROP>(WParam);
    std::wstring name(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, 0, name.data(), static_cast<UINT>(name.size())));
    DragFinish(drop);
    SetWindowTextW(Window, name.c_str());
    return 0;
  }
  return CallWindowProcW(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Window, GWLP_USERDATA)),
                         Window, Message, WParam, LParam);
}

}  // namespace

void AcceptFileDrops(HWND Edit) {
  SetWindowLongPtrW(
      Edit, GWLP_USERDATA,
      SetWindowLongPtrW(Edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FileDropEditProcedure)));
}

}  // namespace vcl
