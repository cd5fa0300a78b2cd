#include <algorithm>
#include <vector>

#include "ApplicationImpl.h"
#include "FormImpl.h"
#include "MessageLoop.h"
#include "ProgramIcon.h"
#include "WideText.h"

namespace vcl {

namespace {

constexpr const wchar_t* FormClass = L"VclForm";

LRESULT CALLBACK FormProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NCCREATE) {
    // The form handles the messages from here on, while CreateWindowExW has not returned yet.
    auto* creating =
        static_cast<TForm::Impl*>(reinterpret_cast<const CREATESTRUCTW*>(LParam)->lpCreateParams);
    creating->Window = Window;
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating));
  }
  auto* form = reinterpret_cast<TForm::Impl*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (form == nullptr) {
    return DefWindowProcW(Window, Message, WParam, LParam);
  }
  return form->Handle(Message, WParam, LParam);
}

ATOM FormClassAtom() {
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = ProgramIcon(32);
    windowClass.hIconSm = ProgramIcon(16);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = FormClass;
    return RegisterClassExW(&windowClass);
  }();
  return atom;
}

DWORD StyleOf(TFormBorderStyle BorderStyle) {
  constexpr DWORD common = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  return BorderStyle == bsDialog ? WS_POPUP | common : WS_OVERLAPPED | common | WS_MINIMIZEBOX;
}

DWORD ExStyleOf(TFormBorderStyle BorderStyle) {
  return BorderStyle == bsDialog ? WS_EX_DLGMODALFRAME : 0;
}

HFONT FontOf(const TFont& Font) {
  // At 96 pixels per inch a logical unit is a pixel; on a scaled display Windows scales the
  // whole window, as the program does not claim to handle the scale itself.
  return CreateFontW(Font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, Font.Charset,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, ToWide(Font.Name).c_str());
}

HWND NewFormWindow(TForm::Impl& Form, const TFormDescription& Description) {
  FormClassAtom();
  const DWORD style = StyleOf(Description.BorderStyle);
  const DWORD exStyle = ExStyleOf(Description.BorderStyle);
  RECT frame{0, 0, Description.ClientWidth, Description.ClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return CreateWindowExW(exStyle, FormClass, ToWide(Description.Caption).c_str(), style,
                         Description.Left, Description.Top, frame.right - frame.left,
                         frame.bottom - frame.top, ApplicationWindow(), nullptr,
                         GetModuleHandleW(nullptr), &Form);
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

}  // namespace

bool IsFormWindow(HWND Window) {
  return static_cast<ATOM>(GetClassLongPtrW(Window, GCW_ATOM)) == FormClassAtom();
}

TForm::Impl::Impl(TForm& Owner, const TFormDescription& FormDescription)
    : Form(Owner),
      Description(FormDescription),
      Font(FontOf(FormDescription.Font)),
      Window(NewFormWindow(*this, FormDescription)) {}

TForm::Impl::~Impl() {
  SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
  DestroyWindow(Window);
  DeleteObject(Font);
}

HWND TForm::Impl::AddControl(const wchar_t* ClassName, const std::wstring& Text, DWORD Style,
                             DWORD ExStyle, int Left, int Top, int Width, int Height) {
  HWND control = CreateWindowExW(ExStyle, ClassName, Text.c_str(), WS_CHILD | WS_VISIBLE | Style,
                                 Left, Top, Width, Height, Window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId++)),
                                 GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  return control;
}

void TForm::Impl::AddTabStop(int TabOrder, HWND Control) { TabStops.emplace(TabOrder, Control); }

void TForm::Impl::AddClick(HWND Control, std::function<void()> Click) {
  Clicks[Control] = std::move(Click);
}

void TForm::Impl::RemoveControl(HWND Control) {
  Clicks.erase(Control);
  std::erase_if(TabStops, [Control](const auto& stop) { return stop.second == Control; });
  if (LastFocus == Control) {
    LastFocus = nullptr;
  }
}

// The dialog keys go through the controls in their order among the form's child windows.
void TForm::Impl::ChainTabStops() {
  HWND previous = HWND_TOP;
  for (const auto& [order, control] : TabStops) {
    SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
}

HWND TForm::Impl::FirstTabStop() const {
  const auto first = std::find_if(TabStops.begin(), TabStops.end(), [](const auto& stop) {
    return (GetWindowLongPtrW(stop.second, GWL_STYLE) & WS_TABSTOP) != 0 &&
           IsWindowEnabled(stop.second);
  });
  return first == TabStops.end() ? nullptr : first->second;
}

void TForm::Impl::PlaceOnScreen() {
  if (Description.Position != poScreenCenter) {
    return;
  }
  RECT frame;
  GetWindowRect(Window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(Window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Impl::Closed() {
  if (ModalClosed != nullptr) {
    // ShowModal hides the form once the owner is enabled again, so that the activation goes
    // back there.
    *ModalClosed = true;
    return;
  }
  ShowWindow(Window, SW_HIDE);
  if (IsMainForm(Form)) {
    PostQuitMessage(0);
  }
}

LRESULT TForm::Impl::Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_COMMAND: {
      // A button's click, or Enter (IDOK from the dialog keys), which presses the focused
      // button. Esc (IDCANCEL) does nothing: it never closes a form.
      HWND control = LParam != 0 ? reinterpret_cast<HWND>(LParam) : GetFocus();
      const bool pressed = LParam != 0 ? HIWORD(WParam) == BN_CLICKED : LOWORD(WParam) == IDOK;
      const auto click = Clicks.find(control);
      if (pressed && click != Clicks.end()) {
        // A copy: the handler may destroy the button.
        const std::function<void()> handler = click->second;
        handler();
      }
      return 0;
    }
    case WM_CLOSE:
      Form.Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(WParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Window, focus)) {
          LastFocus = focus;
        }
      } else if (HIWORD(WParam) == 0) {
        if (Application != nullptr) {
          Application->Backend().ActiveForm = Window;
        }
        SetFocus(LastFocus != nullptr && IsWindowEnabled(LastFocus) ? LastFocus : FirstTabStop());
      }
      return 0;
    case WM_SYSCOMMAND:
      // The main form is minimised with the application window, whose task bar entry
      // brings both back.
      if ((WParam & 0xFFF0) == SC_MINIMIZE && IsMainForm(Form) && ApplicationWindow() != nullptr) {
        ShowWindow(ApplicationWindow(), SW_MINIMIZE);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}

TForm::TForm(TComponent* Owner, const TFormDescription& Description)
    : TComponent(Owner), impl_(std::make_unique<Impl>(*this, Description)) {}

// The controls go before the window they sit in.
TForm::~TForm() { DestroyComponents(); }

void TForm::Show() {
  if (Application != nullptr && ApplicationWindow() != nullptr) {
    SetWindowTextW(ApplicationWindow(), ToWide(Application->Title()).c_str());
  }
  impl_->PlaceOnScreen();
  impl_->ChainTabStops();
  impl_->LastFocus = impl_->FirstTabStop();
  ShowWindow(impl_->Window, SW_SHOWNORMAL);
  SetForegroundWindow(impl_->Window);
  SetFocus(impl_->LastFocus);
}

void TForm::ShowModal() {
  HWND previous = GetActiveWindow();
  bool closed = false;
  impl_->ModalClosed = &closed;
  {
    const DisabledWindows disabled(impl_->Window);
    Show();
    MSG message;
    while (!closed) {
      if (!HandleNextMessage(message)) {
        // The outer loop ends too.
        PostQuitMessage(static_cast<int>(message.wParam));
        break;
      }
    }
  }
  impl_->ModalClosed = nullptr;
  if (previous != nullptr && IsWindow(previous)) {
    SetActiveWindow(previous);
  }
  ShowWindow(impl_->Window, SW_HIDE);
}

void TForm::Close() { impl_->Closed(); }

}  // namespace vcl
