/*
 * Builds a check box from its description and puts it on the form as a tab stop. Its state is read
 * from the widget at each call, so a person's ticks need no copy kept in step.
 */
#include <QCheckBox>

#include "ControlImpl.h"
#include "QtText.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

QCheckBox* NewCheckBox(const TCheckBoxDescription& D) {
  auto* box = new QCheckBox(ToQString(D.Caption));
  box->setChecked(D.Checked);
  box->setEnabled(D.Enabled);
  return box;
}

}  // namespace

TCheckBox::TCheckBox(TForm* Owner, const TCheckBoxDescription& D)
    : TControl(Owner, PlaceOnForm(Owner, NewCheckBox(D), D.Name, D.Left, D.Top, D.Width, D.Height,
                                  D.TabOrder)) {}

bool TCheckBox::Checked() const { return WidgetOf<QCheckBox>(*this).isChecked(); }

bool TCheckBox::Enabled() const { return WidgetOf<QCheckBox>(*this).isEnabled(); }

}  // namespace vcl
