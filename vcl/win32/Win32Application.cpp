#include "vcl/win32/Win32Application.h"

#include <shellapi.h>

#include "vcl/Native.h"
#include "vcl/win32/MessageLoop.h"
#include "vcl/win32/Win32Form.h"
#include "vcl/win32/Win32OpenDialog.h"
#include "vcl/win32/WindowClass.h"
#include "widetext/WideText.h"

namespace vcl {

namespace {

constexpr const wchar_t* ApplicationClass = L"VclApplication";

// By TMsgDlgType.
constexpr UINT MessageBoxIcons[] = {MB_ICONERROR, MB_ICONWARNING};

LRESULT CALLBACK ApplicationProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

class Win32Application final : public NativeApplication {
 public:
  // The forms, owned by the application window, are gone by now.
  ~Win32Application() override {
    if (Window != nullptr) {
      DestroyWindow(Window);
    }
    if (comInitialized_) {
      CoUninitialize();
    }
  }

  void Initialize() override {
    if (Window != nullptr) {
      return;
    }
    // For the accessibility annotations of the controls.
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    RegisterWindowClass(ApplicationClass, ApplicationProcedure, nullptr);
    // No size, in the middle of the screen: a task bar entry and nothing else.
    Window = CreateWindowExW(0, ApplicationClass, ToWide(Application->Title()).c_str(),
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                             GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                             0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }

  // The wide command line, so that names outside the ANSI code page arrive whole.
  std::vector<String> Arguments() const override {
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<String> arguments;
    for (int k = 1; wide != nullptr && k < count; ++k) {
      arguments.push_back(FromWide(wide[k]));
    }
    LocalFree(static_cast<void*>(wide));
    return arguments;
  }

  std::unique_ptr<NativeForm> NewForm(TForm& Form, const TFormDescription& Description) override {
    return NewWin32Form(Form, Description);
  }

  void Run() override {
    MSG message;
    while (HandleNextMessage(message)) {
    }
  }

  void Terminate() override { PostQuitMessage(0); }

  void ShowMessageBox(const String& Caption, const String& Text,
                      TMsgDlgType Type) noexcept override {
    MessageBoxW(GetActiveWindow(), ToWide(Text).c_str(), ToWide(Caption).c_str(),
                MB_OK | MessageBoxIcons[Type]);
  }

  std::optional<TOpenDialogChoice> ExecuteOpenDialog(const TOpenDialogRequest& Request) override {
    return ExecuteWin32OpenDialog(Request);
  }

  HWND Window = nullptr;
  HWND ActiveForm = nullptr;

 private:
  bool comInitialized_ = false;
};

Win32Application* TheWin32Application() {
  return Application == nullptr ? nullptr : &static_cast<Win32Application&>(Application->Native());
}

LRESULT CALLBACK ApplicationProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_ACTIVATE:
      // Activating the program from its task bar entry activates its form.
      if (LOWORD(WParam) != WA_INACTIVE && HIWORD(WParam) == 0 &&
          TheWin32Application() != nullptr) {
        HWND form = TheWin32Application()->ActiveForm;
        if (form != nullptr && IsWindowVisible(form)) {
          SetActiveWindow(form);
        }
      }
      return 0;
    case WM_CLOSE:
      // Closing the task bar entry closes the main form, which ends the program.
      if (Application != nullptr && Application->MainForm() != nullptr) {
        Application->MainForm()->Close();
      }
      return 0;
    default:
      return DefWindowProcW(Window, Message, WParam, LParam);
  }
}

}  // namespace

HWND ApplicationWindow() {
  return TheWin32Application() == nullptr ? nullptr : TheWin32Application()->Window;
}

void SetActiveForm(HWND Form) {
  if (TheWin32Application() != nullptr) {
    TheWin32Application()->ActiveForm = Form;
  }
}

std::unique_ptr<NativeApplication> NewNativeApplication() {
  return std::make_unique<Win32Application>();
}

}  // namespace vcl
