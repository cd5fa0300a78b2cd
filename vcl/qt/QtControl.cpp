/*
 * Gives a new widget its owner, parent, name and place, and enters it in the form's tab order if
 * it is a stop.
 */
#include "ControlImpl.h"
#include "FormImpl.h"
#include "QtText.h"

namespace vcl {

std::unique_ptr<TControl::Impl> PlaceOnForm(TForm* Owner, QWidget* Widget, const String& Name,
                                            int Left, int Top, int Width, int Height) {
  auto impl = std::make_unique<TControl::Impl>();
  // Impl owns the widget although the form's window becomes its parent, so a control must go
  // before the window, which deletes the children still on it.
  impl->Widget.reset(Widget);
  Widget->setParent(&Owner->Backend().Widget);
  Widget->setObjectName(ToQString(Name));
  Widget->setGeometry(Left, Top, Width, Height);
  return impl;
}

std::unique_ptr<TControl::Impl> PlaceOnForm(TForm* Owner, QWidget* Widget, const String& Name,
                                            int Left, int Top, int Width, int Height,
                                            int TabOrder) {
  auto impl = PlaceOnForm(Owner, Widget, Name, Left, Top, Width, Height);
  Owner->Backend().AddTabStop(TabOrder, Widget);
  return impl;
}

TControl::TControl(TForm* Owner, std::unique_ptr<Impl> Backend)
    : TComponent(Owner), impl_(std::move(Backend)) {}

TControl::~TControl() = default;

}  // namespace vcl
