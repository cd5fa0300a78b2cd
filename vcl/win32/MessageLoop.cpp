#include "vcl/win32/MessageLoop.h"

#include "vcl/win32/Win32Form.h"

namespace vcl {

bool HandleNextMessage(MSG& Message) {
  if (GetMessageW(&Message, nullptr, 0, 0) <= 0) {
    return false;
  }
  // Tab, the arrow keys and Enter move and press as in a dialog box.
  HWND window = GetAncestor(Message.hwnd, GA_ROOT);
  if (window != nullptr && IsFormWindow(window) && IsDialogMessageW(window, &Message)) {
    return true;
  }
  TranslateMessage(&Message);
  DispatchMessageW(&Message);
  return true;
}

}  // namespace vcl
