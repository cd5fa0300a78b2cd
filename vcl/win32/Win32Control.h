#pragma once

#include "WindowsApi.h"

#include "vcl/Native.h"

namespace vcl {

class Win32Form;

// A control window on a form; destroyed with this object.
class Win32Control final : public NativeControl {
 public:
  Win32Control(Win32Form& Form, HWND Window) : form_(Form), window_(Window) {}
  ~Win32Control() override;
  HWND Window() const { return window_; }

  String Text() const override;
  void SetText(const String& Text) override;
  bool Checked() const override;
  void Repaint() override;

 private:
  Win32Form& form_;
  HWND window_;
};

inline HWND WindowOf(const NativeControl& Control) {
  return static_cast<const Win32Control&>(Control).Window();
}

// The text of a window or control.
String WindowText(HWND Window);

}  // namespace vcl
