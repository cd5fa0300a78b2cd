#pragma once

#include "WindowsApi.h"

#include <memory>
#include <string>

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/String.h"

namespace vcl {

struct TControl::Impl {
  Impl(TForm::Impl& OwnerForm, HWND ControlWindow) : Form(OwnerForm), Window(ControlWindow) {}
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  TForm::Impl& Form;
  HWND Window;
};

struct ControlPlace {
  int Left, Top, Width, Height;
};

// A control window of the window class `ClassName` on `Owner` at its designed place and size.
std::unique_ptr<TControl::Impl> PlaceOnForm(TForm* Owner, const wchar_t* ClassName,
                                            const String& Text, DWORD Style, DWORD ExStyle,
                                            ControlPlace Place);
// The same for a control that has a place in the form's tab order.
std::unique_ptr<TControl::Impl> PlaceOnForm(TForm* Owner, const wchar_t* ClassName,
                                            const String& Text, DWORD Style, DWORD ExStyle,
                                            ControlPlace Place, int TabOrder);

inline HWND WindowOf(const TControl& Control) { return Control.Backend().Window; }

}  // namespace vcl
