/*
 * Makes a check box whose state lives in its window: the queries ask Windows each time, and no
 * copy is kept here.
 */
#include "ControlImpl.h"
#include "vcl/StdCtrls.h"

namespace vcl {

TCheckBox::TCheckBox(TForm* Owner, const TCheckBoxDescription& D)
    : TControl(Owner, PlaceOnForm(Owner, L"BUTTON", D.Caption,
                                  BS_AUTOCHECKBOX | WS_TABSTOP | (D.Enabled ? 0 : WS_DISABLED), 0,
                                  {D.Left, D.Top, D.Width, D.Height}, D.TabOrder)) {
  // The check mark is no window style, so it is set by message once the window exists.
  SendMessageW(WindowOf(*this), BM_SETCHECK, D.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::Checked() const {
  return SendMessageW(WindowOf(*this), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool TCheckBox::Enabled() const { return IsWindowEnabled(WindowOf(*this)) != FALSE; }

}  // namespace vcl
