#include "ControlImpl.h"
#include "FormImpl.h"
#include "WideText.h"

namespace vcl {

TControl::Impl::~Impl() {
  Form.RemoveControl(Window);
  DestroyWindow(Window);
}

std::unique_ptr<TControl::Impl> PlaceOnForm(TForm* Owner, const wchar_t* ClassName,
                                            const String& Text, DWORD Style, DWORD ExStyle,
                                            ControlPlace Place) {
  TForm::Impl& form = Owner->Backend();
  return std::make_unique<TControl::Impl>(
      form, form.AddControl(ClassName, ToWide(Text), Style, ExStyle, Place.Left, Place.Top,
                            Place.Width, Place.Height));
}

std::unique_ptr<TControl::Impl> PlaceOnForm(TForm* Owner, const wchar_t* ClassName,
                                            const String& Text, DWORD Style, DWORD ExStyle,
                                            ControlPlace Place, int TabOrder) {
  auto impl = PlaceOnForm(Owner, ClassName, Text, Style, ExStyle, Place);
  Owner->Backend().AddTabStop(TabOrder, impl->Window);
  return impl;
}

TControl::TControl(TForm* Owner, std::unique_ptr<Impl> Backend)
    : TComponent(Owner), impl_(std::move(Backend)) {}

TControl::~TControl() = default;

}  // namespace vcl
