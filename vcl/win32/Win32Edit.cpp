#include "WindowsApi.h"

#include <shellapi.h>

#include "ControlImpl.h"
#include "WideText.h"
#include "vcl/StdCtrls.h"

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

std::unique_ptr<TControl::Impl> NewEdit(TForm* Owner, const TEditDescription& D) {
  auto impl = PlaceOnForm(Owner, L"EDIT", D.Text, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP,
                          WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, {D.Left, D.Top, D.Width, D.Height},
                          D.TabOrder);
  SetWindowLongPtrW(impl->Window, GWLP_USERDATA,
                    SetWindowLongPtrW(impl->Window, GWLP_WNDPROC,
                                      reinterpret_cast<LONG_PTR>(FileDropEditProcedure)));
  return impl;
}

}  // namespace

TEdit::TEdit(TForm* Owner, const TEditDescription& D) : TControl(Owner, NewEdit(Owner, D)) {}

String TEdit::Text() const { return WindowText(WindowOf(*this)); }

void TEdit::SetText(const String& Text) { SetWindowTextW(WindowOf(*this), ToWide(Text).c_str()); }

}  // namespace vcl
