#pragma once

#include "WindowsApi.h"

#include <functional>
#include <map>

#include "vcl/Native.h"

namespace vcl {

class Win32Form final : public NativeForm {
 public:
  Win32Form(TForm& Form, const TFormDescription& Description);
  ~Win32Form() override;

  std::unique_ptr<NativeControl> AddLabel(const TLabelDescription& Description) override;
  std::unique_ptr<NativeControl> AddEdit(const TEditDescription& Description) override;
  std::unique_ptr<NativeControl> AddButton(const TButtonDescription& Description,
                                           std::function<void()> Click) override;
  std::unique_ptr<NativeControl> AddCheckBox(const TCheckBoxDescription& Description) override;
  std::unique_ptr<NativeControl> AddPanel(const TPanelDescription& Description) override;

  void SetTabOrder(const std::vector<NativeControl*>& Stops) override;
  void Show(NativeControl* Focus) override;
  void ShowModal(NativeControl* Focus) override;
  void EndModal() override;
  void Hide() override;

  // Forgets the control window `Control`, which is about to be destroyed.
  void RemoveControl(HWND Control);
  LRESULT Handle(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

 private:
  // A control window of the window class `ClassName` at the control's designed place and
  // size, in the form's font.
  std::unique_ptr<NativeControl> Place(const wchar_t* ClassName, const String& Text, DWORD Style,
                                       DWORD ExStyle, const TControlDescription& Control);
  void PlaceOnScreen();

  TForm& form_;
  TFormDescription description_;
  HFONT font_;
  HWND window_ = nullptr;
  int nextControlId_ = 100;
  std::map<HWND, std::function<void()>> clicks_;
  // The control that Show gave the focus to, and the one that had it when the form was last
  // deactivated.
  HWND firstFocus_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool modalEnded_ = false;
};

// Whether `Window` is the window of a form.
bool IsFormWindow(HWND Window);

}  // namespace vcl
