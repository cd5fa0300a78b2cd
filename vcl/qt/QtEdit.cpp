/*
 * Makes every edit box one that takes dropped files. The text lives in the widget alone, so Text
 * sees what was typed or dropped, and both directions convert between String and QString at each
 * call.
 */
#include "ControlImpl.h"
#include "FileDropLineEdit.h"
#include "QtText.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

QLineEdit* NewEdit(const String& Text) {
  auto* edit = new FileDropLineEdit;
  edit->setText(ToQString(Text));
  return edit;
}

}  // namespace

TEdit::TEdit(TForm* Owner, const TEditDescription& D)
    : TControl(Owner, PlaceOnForm(Owner, NewEdit(D.Text), D.Name, D.Left, D.Top, D.Width, D.Height,
                                  D.TabOrder)) {}

String TEdit::Text() const { return FromQString(WidgetOf<QLineEdit>(*this).text()); }

void TEdit::SetText(const String& Text) { WidgetOf<QLineEdit>(*this).setText(ToQString(Text)); }

}  // namespace vcl
