#pragma once

#include "vcl/win32/WindowsApi.h"

#include <functional>

#include "vcl/Native.h"

namespace vcl {

// A control window on a form; destroyed with this object, once `Forget` has told the form.
class Win32Control final : public NativeControl {
 public:
  Win32Control(HWND Window, std::function<void(HWND)> Forget)
      : window_(Window), forget_(std::move(Forget)) {}
  ~Win32Control() override;
  HWND Window() const { return window_; }

  String Text() const override;
  void SetText(const String& Text) override;
  bool Checked() const override;
  void Repaint() override;

 private:
  HWND window_;
  std::function<void(HWND)> forget_;
};

inline HWND WindowOf(const NativeControl& Control) {
  return static_cast<const Win32Control&>(Control).Window();
}

// The text of a window or control.
String WindowText(HWND Window);

}  // namespace vcl
