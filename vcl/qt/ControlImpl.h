#pragma once

#include <QWidget>
#include <memory>

#include "vcl/Controls.h"
#include "vcl/String.h"

namespace vcl {

struct TControl::Impl {
  std::unique_ptr<QWidget> Widget;
};

// Puts `Widget` on `Owner` at its designed place and size, under the control's name.
std::unique_ptr<TControl::Impl> PlaceOnForm(TForm* Owner, QWidget* Widget, const String& Name,
                                            int Left, int Top, int Width, int Height);
// The same for a control that is a stop in the form's tab order.
std::unique_ptr<TControl::Impl> PlaceOnForm(TForm* Owner, QWidget* Widget, const String& Name,
                                            int Left, int Top, int Width, int Height, int TabOrder);

template <class TWidget>
TWidget& WidgetOf(const TControl& Control) {
  return static_cast<TWidget&>(*Control.Backend().Widget);
}

}  // namespace vcl
