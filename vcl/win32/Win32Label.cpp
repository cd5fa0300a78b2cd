/*
 * A label is a STATIC control whose text is left-aligned and shows ampersands literally.
 */
#include "ControlImpl.h"
#include "vcl/StdCtrls.h"

namespace vcl {

TLabel::TLabel(TForm* Owner, const TLabelDescription& D)
    : TControl(Owner, PlaceOnForm(Owner, L"STATIC", D.Caption, SS_LEFT | SS_NOPREFIX, 0,
                                  {D.Left, D.Top, D.Width, D.Height})) {}

}  // namespace vcl
