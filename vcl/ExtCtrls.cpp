/*
 * Creates the panel's native control on the owner's window and forwards caption access and
 * repainting to it, so the caption lives only there.
 */
#include "vcl/ExtCtrls.h"

#include "vcl/Forms.h"
#include "vcl/Native.h"

namespace vcl {

TPanel::TPanel(TForm* Owner, const TPanelDescription& D)
    : TControl(Owner, D.Control, false, Owner->Native().AddPanel(D)) {}

String TPanel::Caption() const { return Native().Text(); }

void TPanel::SetCaption(const String& Caption) { Native().SetText(Caption); }

void TPanel::Repaint() { Native().Repaint(); }

}  // namespace vcl
