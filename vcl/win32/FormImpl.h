#pragma once

#include "WindowsApi.h"

#include <functional>
#include <map>

#include "vcl/Forms.h"

namespace vcl {

struct TForm::Impl {
  Impl(TForm& Form, const TFormDescription& Description);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // A new control window on the form, in the form's font.
  HWND AddControl(const wchar_t* ClassName, const std::wstring& Text, DWORD Style, DWORD ExStyle,
                  int Left, int Top, int Width, int Height);
  // Puts `Control` into the tab order at `TabOrder`; stops are chained when the form is shown.
  void AddTabStop(int TabOrder, HWND Control);
  // Runs `Click` when the button `Control` is pressed.
  void AddClick(HWND Control, std::function<void()> Click);
  void RemoveControl(HWND Control);
  void ChainTabStops();
  HWND FirstTabStop() const;
  void PlaceOnScreen();
  void Closed();
  LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);

  TForm& Form;
  TFormDescription Description;
  HFONT Font;
  HWND Window;
  int NextControlId = 100;
  std::multimap<int, HWND> TabStops;
  std::map<HWND, std::function<void()>> Clicks;
  // The control that had the focus when the form was last deactivated.
  HWND LastFocus = nullptr;
  bool* ModalClosed = nullptr;
};

// Whether `Window` is the window of a form.
bool IsFormWindow(HWND Window);

}  // namespace vcl
