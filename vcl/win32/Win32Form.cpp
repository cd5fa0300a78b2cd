#include "vcl/win32/Win32Form.h"

#include <functional>
#include <map>
#include <vector>

#include "vcl/win32/MessageLoop.h"
#include "vcl/win32/Win32Accessibility.h"
#include "vcl/win32/Win32Application.h"
#include "vcl/win32/Win32Control.h"
#include "vcl/win32/Win32Edit.h"
#include "vcl/win32/Win32Panel.h"
#include "vcl/win32/WindowClass.h"
#include "widetext/WideText.h"

namespace vcl {

namespace {

constexpr const wchar_t* FormClass = L"VclForm";

LRESULT CALLBACK FormProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

ATOM FormClassAtom() {
  static const ATOM atom =
      RegisterWindowClass(FormClass, FormProcedure, GetSysColorBrush(COLOR_BTNFACE));
  return atom;
}

DWORD StyleOf(TFormBorderStyle BorderStyle) {
  constexpr DWORD common = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  return BorderStyle == bsDialog ? WS_POPUP | common : WS_OVERLAPPED | common | WS_MINIMIZEBOX;
}

DWORD ExStyleOf(TFormBorderStyle BorderStyle) {
  return BorderStyle == bsDialog ? WS_EX_DLGMODALFRAME : 0;
}

// The form descriptions give places, sizes and font heights at 96 pixels per inch. The
// programs are per-monitor DPI aware, so that Windows does not stretch and blur them; each
// such length is scaled to the display's pixels per inch here instead.
int ScaledToDpi(int Length, UINT Dpi) { return MulDiv(Length, static_cast<int>(Dpi), 96); }

HFONT FontOf(const TFont& Font, UINT Dpi) {
  return CreateFontW(ScaledToDpi(Font.Height, Dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     Font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, ToWide(Font.Name).c_str());
}

bool IsMainForm(const TForm& Form) {
  return Application != nullptr && Application->MainForm() == &Form;
}

// Disables the thread's other windows while a modal form runs; gives them back at the end.
class DisabledWindows {
 public:
  explicit DisabledWindows(HWND Modal) : modal_(Modal) {
    EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(this));
  }
  ~DisabledWindows() {
    for (HWND window : windows_) {
      EnableWindow(window, TRUE);
    }
  }
  DisabledWindows(const DisabledWindows&) = delete;
  DisabledWindows& operator=(const DisabledWindows&) = delete;

 private:
  static BOOL CALLBACK Disable(HWND Window, LPARAM This) {
    auto& self = *reinterpret_cast<DisabledWindows*>(This);
    if (Window != self.modal_ && IsWindowVisible(Window) && IsWindowEnabled(Window)) {
      EnableWindow(Window, FALSE);
      self.windows_.push_back(Window);
    }
    return TRUE;
  }

  HWND modal_;
  std::vector<HWND> windows_;
};

class Win32Form final : public NativeForm {
 public:
  Win32Form(TForm& Form, const TFormDescription& Description)
      : form_(Form), description_(Description) {
    FormClassAtom();
    const DWORD style = StyleOf(description_.BorderStyle);
    const DWORD exStyle = ExStyleOf(description_.BorderStyle);
    // At the designed place on the main display; sized once the display it is on is known.
    const UINT systemDpi = GetDpiForSystem();
    window_ = CreateWindowExW(exStyle, FormClass, ToWide(description_.Caption).c_str(), style,
                              ScaledToDpi(description_.Left, systemDpi),
                              ScaledToDpi(description_.Top, systemDpi), 0, 0, ApplicationWindow(),
                              nullptr, GetModuleHandleW(nullptr), this);
    ScaleTo(GetDpiForWindow(window_));
    RECT frame{0, 0, ScaledToDpi(description_.ClientWidth, dpi_),
               ScaledToDpi(description_.ClientHeight, dpi_)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  ~Win32Form() override {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    DeleteObject(font_);
  }

  std::unique_ptr<NativeControl> AddLabel(const TLabelDescription& D) override {
    return Place(L"STATIC", D.Caption, SS_LEFT | SS_NOPREFIX, 0, D.Control, Sizing::ToText);
  }

  std::unique_ptr<NativeControl> AddEdit(const TEditDescription& D) override {
    auto control = Place(L"EDIT", D.Text, ES_LEFT | ES_AUTOHSCROLL,
                         WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, D.Control);
    AcceptFileDrops(WindowOf(*control));
    return control;
  }

  std::unique_ptr<NativeControl> AddButton(const TButtonDescription& D,
                                           std::function<void()> Click) override {
    auto control = Place(L"BUTTON", D.Caption, BS_PUSHBUTTON, 0, D.Control);
    clicks_[WindowOf(*control)] = std::move(Click);
    return control;
  }

  std::unique_ptr<NativeControl> AddCheckBox(const TCheckBoxDescription& D) override {
    auto control = Place(L"BUTTON", D.Caption, BS_AUTOCHECKBOX, 0, D.Control);
    SendMessageW(WindowOf(*control), BM_SETCHECK, D.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
    return control;
  }

  std::unique_ptr<NativeControl> AddPanel(const TPanelDescription& D) override {
    auto control = Place(PanelClassName(), D.Caption, 0, 0, D.Control);
    SetBevels(WindowOf(*control), D.BevelOuter, D.BevelInner);
    SetStatusBarRole(WindowOf(*control));
    return control;
  }

  // Screen readers name a box by the label just before it among the form's windows.
  void SetFocusControl(NativeControl& Label, NativeControl& Named) override {
    labels_[WindowOf(Named)] = WindowOf(Label);
  }

  // The dialog keys go through the controls marked as stops in their order among the form's
  // child windows.
  void SetTabOrder(const std::vector<NativeControl*>& Stops) override {
    HWND previous = HWND_TOP;
    const auto follow = [&previous](HWND Window) {
      SetWindowPos(Window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      previous = Window;
    };
    for (const NativeControl* stop : Stops) {
      HWND control = WindowOf(*stop);
      SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | WS_TABSTOP);
      if (const auto label = labels_.find(control); label != labels_.end()) {
        follow(label->second);
      }
      follow(control);
    }
  }

  void Show(NativeControl* Focus) override {
    if (HWND application = ApplicationWindow(); application != nullptr) {
      SetWindowTextW(application, ToWide(Application->Title()).c_str());
      // The task bar entry comes with the main form.
      if (IsMainForm(form_)) {
        ShowWindow(application, SW_SHOWNOACTIVATE);
      }
    }
    PlaceOnScreen();
    firstFocus_ = Focus == nullptr ? nullptr : WindowOf(*Focus);
    lastFocus_ = firstFocus_;
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    SetFocus(lastFocus_);
  }

  void ShowModal(NativeControl* Focus) override {
    HWND previous = GetActiveWindow();
    modalEnded_ = false;
    {
      const DisabledWindows disabled(window_);
      Show(Focus);
      MSG message;
      while (!modalEnded_) {
        if (!HandleNextMessage(message)) {
          // The outer loop ends too.
          PostQuitMessage(static_cast<int>(message.wParam));
          break;
        }
      }
    }
    // Hidden once the owner is enabled again, so that the activation goes back there.
    if (previous != nullptr && IsWindow(previous)) {
      SetActiveWindow(previous);
    }
    ShowWindow(window_, SW_HIDE);
  }

  void EndModal() override { modalEnded_ = true; }

  void Hide() override { ShowWindow(window_, SW_HIDE); }

  LRESULT Handle(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
      case WM_COMMAND: {
        // A button's click, or Enter (IDOK from the dialog keys), which presses the focused
        // button. Esc (IDCANCEL) does nothing: it never closes a form.
        HWND control = LParam != 0 ? reinterpret_cast<HWND>(LParam) : GetFocus();
        const bool pressed = LParam != 0 ? HIWORD(WParam) == BN_CLICKED : LOWORD(WParam) == IDOK;
        const auto click = clicks_.find(control);
        if (pressed && click != clicks_.end()) {
          // A copy: the handler may destroy the button.
          const std::function<void()> handler = click->second;
          handler();
        }
        return 0;
      }
      case WM_CLOSE:
        form_.Close();
        return 0;
      case WM_DPICHANGED: {
        // Moved to a display of another scale; Windows suggests the frame's place and size.
        ScaleTo(HIWORD(WParam));
        const RECT& suggested = *reinterpret_cast<const RECT*>(LParam);
        SetWindowPos(Window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_ACTIVATE:
        if (LOWORD(WParam) == WA_INACTIVE) {
          HWND focus = GetFocus();
          if (focus != nullptr && IsChild(Window, focus)) {
            lastFocus_ = focus;
          }
        } else if (HIWORD(WParam) == 0) {
          SetActiveForm(Window);
          SetFocus(lastFocus_ != nullptr && IsWindowEnabled(lastFocus_) ? lastFocus_ : firstFocus_);
        }
        return 0;
      case WM_SYSCOMMAND:
        // The main form is minimised with the application window, whose task bar entry
        // brings both back.
        if ((WParam & 0xFFF0) == SC_MINIMIZE && IsMainForm(form_) &&
            ApplicationWindow() != nullptr) {
          ShowWindow(ApplicationWindow(), SW_MINIMIZE);
          return 0;
        }
        break;
      default:
        break;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
  }

 private:
  // Whether a control keeps its designed size or takes its text's in the form's font.
  enum class Sizing { AsDesigned, ToText };

  // A control's place and size as designed, at 96 pixels per inch.
  struct DesignedPlace {
    int Left, Top, Width, Height;
    Sizing Size;
  };

  // A control window of the window class `ClassName` at the control's designed place and
  // size, in the form's font, both scaled to the form's pixels per inch.
  std::unique_ptr<NativeControl> Place(const wchar_t* ClassName, const String& Text, DWORD Style,
                                       DWORD ExStyle, const TControlDescription& Control,
                                       Sizing Size = Sizing::AsDesigned) {
    const DesignedPlace place{Control.Left, Control.Top, Control.Width, Control.Height, Size};
    HWND control = CreateWindowExW(
        ExStyle, ClassName, ToWide(Text).c_str(),
        WS_CHILD | WS_VISIBLE | Style | (Control.Enabled ? 0 : WS_DISABLED), 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId_++)), GetModuleHandleW(nullptr),
        nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (!Control.AccessibleName.empty()) {
      SetAccessibleName(control, Control.AccessibleName);
    }
    Lay(control, place);
    places_[control] = place;
    return std::make_unique<Win32Control>(control, [this](HWND Destroyed) { Forget(Destroyed); });
  }

  // Puts `Control` at its place in the form's pixels per inch and font.
  void Lay(HWND Control, const DesignedPlace& Place) const {
    SIZE size{ScaledToDpi(Place.Width, dpi_), ScaledToDpi(Place.Height, dpi_)};
    if (Place.Size == Sizing::ToText) {
      const std::wstring text = ToWide(WindowText(Control));
      HDC context = GetDC(Control);
      HGDIOBJ previous = SelectObject(context, font_);
      GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
      SelectObject(context, previous);
      ReleaseDC(Control, context);
    }
    SetWindowPos(Control, nullptr, ScaledToDpi(Place.Left, dpi_), ScaledToDpi(Place.Top, dpi_),
                 size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // Lays the controls out and makes the font for a display of `Dpi` pixels per inch.
  void ScaleTo(UINT Dpi) {
    dpi_ = Dpi;
    HFONT previous = font_;
    font_ = FontOf(description_.Font, dpi_);
    for (const auto& [control, place] : places_) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
      Lay(control, place);
    }
    if (previous != nullptr) {
      DeleteObject(previous);
    }
  }

  void Forget(HWND Control) {
    clicks_.erase(Control);
    labels_.erase(Control);
    std::erase_if(labels_, [Control](const auto& label) { return label.second == Control; });
    places_.erase(Control);
    if (firstFocus_ == Control) {
      firstFocus_ = nullptr;
    }
    if (lastFocus_ == Control) {
      lastFocus_ = nullptr;
    }
  }

  void PlaceOnScreen() {
    if (description_.Position != poScreenCenter) {
      return;
    }
    RECT frame;
    GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  TForm& form_;
  TFormDescription description_;
  HWND window_ = nullptr;
  // The pixels per inch of the display the form is on, and the form's font scaled to them.
  UINT dpi_ = 0;
  HFONT font_ = nullptr;
  int nextControlId_ = 100;
  std::map<HWND, DesignedPlace> places_;
  std::map<HWND, std::function<void()>> clicks_;
  // The label that names each control that has one.
  std::map<HWND, HWND> labels_;
  // The control that Show gave the focus to, and the one that had it when the form was last
  // deactivated.
  HWND firstFocus_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool modalEnded_ = false;
};

LRESULT CALLBACK FormProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NCCREATE) {
    // The form handles the messages from here on, while CreateWindowExW has not returned yet.
    SetWindowLongPtrW(
        Window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(LParam)->lpCreateParams));
  }
  auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (form == nullptr) {
    return DefWindowProcW(Window, Message, WParam, LParam);
  }
  return form->Handle(Window, Message, WParam, LParam);
}

}  // namespace

std::unique_ptr<NativeForm> NewWin32Form(TForm& Form, const TFormDescription& Description) {
  return std::make_unique<Win32Form>(Form, Description);
}

bool IsFormWindow(HWND Window) {
  return static_cast<ATOM>(GetClassLongPtrW(Window, GCW_ATOM)) == FormClassAtom();
}

}  // namespace vcl
