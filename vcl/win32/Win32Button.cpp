/*
 * Makes a push button in the form's tab order and has the form route its presses to OnClick.
 */
#include "ControlImpl.h"
#include "FormImpl.h"
#include "vcl/EventDispatch.h"
#include "vcl/StdCtrls.h"

namespace vcl {

TButton::TButton(TForm* Owner, const TButtonDescription& D)
    : TControl(Owner, PlaceOnForm(Owner, L"BUTTON", D.Caption, BS_PUSHBUTTON | WS_TABSTOP, 0,
                                  {D.Left, D.Top, D.Width, D.Height}, D.TabOrder)) {
  // OnClick is read at each press, so it can be assigned after construction.
  Owner->Backend().AddClick(WindowOf(*this), [this] { DispatchEvent(OnClick, this); });
}

}  // namespace vcl
