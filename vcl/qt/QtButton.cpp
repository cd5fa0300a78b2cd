#include <QPushButton>

#include "ControlImpl.h"
#include "QtText.h"
#include "vcl/EventDispatch.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

QPushButton* NewButton(const String& Caption) {
  auto* button = new QPushButton(ToQString(Caption));
  // Enter presses the focused button, as on the forms this layer stands for.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

TButton::TButton(TForm* Owner, const TButtonDescription& D)
    : TControl(Owner, PlaceOnForm(Owner, NewButton(D.Caption), D.Name, D.Left, D.Top, D.Width,
                                  D.Height, D.TabOrder)) {
  QObject::connect(&WidgetOf<QPushButton>(*this), &QPushButton::clicked,
                   [this] { DispatchEvent(OnClick, this); });
}

}  // namespace vcl
