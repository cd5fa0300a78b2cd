/*
 * Puts a PanelWidget on the form with both bevels as described.
 */
#include "ControlImpl.h"
#include "PanelWidget.h"
#include "QtText.h"

namespace vcl {

TPanel::TPanel(TForm* Owner, const TPanelDescription& D)
    : TControl(Owner,
               PlaceOnForm(Owner, new PanelWidget(ToQString(D.Caption), D.BevelOuter, D.BevelInner),
                           D.Name, D.Left, D.Top, D.Width, D.Height, D.TabOrder)) {}

String TPanel::Caption() const { return FromQString(WidgetOf<PanelWidget>(*this).Caption()); }

void TPanel::SetCaption(const String& Caption) {
  WidgetOf<PanelWidget>(*this).SetCaption(ToQString(Caption));
}

// Paints before returning, so a change made inside a long handler shows without waiting for the
// event loop.
void TPanel::Repaint() { WidgetOf<PanelWidget>(*this).repaint(); }

}  // namespace vcl
