/*
 * Builds each standard control from a native one made by the owner form's window, and tells
 * TControl whether that kind can be a focus stop. Text and tick state are read from the native
 * control on every call.
 */
#include "vcl/StdCtrls.h"

#include "vcl/EventDispatch.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

namespace vcl {

TLabel::TLabel(TForm* Owner, const TLabelDescription& D)
    : TControl(Owner, D.Control, false, Owner->Native().AddLabel(D)),
      focusControl_(D.FocusControl) {}

TEdit::TEdit(TForm* Owner, const TEditDescription& D)
    : TControl(Owner, D.Control, true, Owner->Native().AddEdit(D)) {}

String TEdit::Text() const { return Native().Text(); }

void TEdit::SetText(const String& Text) { Native().SetText(Text); }

// The lambda looks up OnClick at each press, so a handler assigned after construction still takes
// effect.
TButton::TButton(TForm* Owner, const TButtonDescription& D)
    : TControl(Owner, D.Control, true,
               Owner->Native().AddButton(D, [this] { DispatchEvent(OnClick, this); })) {}

TCheckBox::TCheckBox(TForm* Owner, const TCheckBoxDescription& D)
    : TControl(Owner, D.Control, true, Owner->Native().AddCheckBox(D)) {}

bool TCheckBox::Checked() const { return Native().Checked(); }

}  // namespace vcl
