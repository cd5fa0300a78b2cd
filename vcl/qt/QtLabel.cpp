/*
 * Makes a label at the top left of its area, with markup characters shown as they are. It is
 * placed without a tab order, so it never becomes a stop.
 */
#include <QLabel>

#include "ControlImpl.h"
#include "QtText.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

QLabel* NewLabel(const String& Caption) {
  auto* label = new QLabel(ToQString(Caption));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

TLabel::TLabel(TForm* Owner, const TLabelDescription& D)
    : TControl(Owner,
               PlaceOnForm(Owner, NewLabel(D.Caption), D.Name, D.Left, D.Top, D.Width, D.Height)) {}

}  // namespace vcl
