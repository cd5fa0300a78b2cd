#include "vcl/win32/Win32Control.h"

#include "widetext/WideText.h"

namespace vcl {

Win32Control::~Win32Control() {
  forget_(window_);
  DestroyWindow(window_);
}

String Win32Control::Text() const { return WindowText(window_); }

void Win32Control::SetText(const String& Text) {
  SetWindowTextW(window_, ToWide(Text).c_str());
  InvalidateRect(window_, nullptr, TRUE);
}

bool Win32Control::Checked() const {
  return SendMessageW(window_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// UpdateWindow paints at once, without waiting for the message loop. Wine puts what was
// painted on the screen only when the thread waits; a wait for nothing does that without
// handling a message.
void Win32Control::Repaint() {
  InvalidateRect(window_, nullptr, TRUE);
  UpdateWindow(window_);
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, 0);
}

String WindowText(HWND Window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

}  // namespace vcl
