#include "ApplicationImpl.h"
#include "MessageLoop.h"
#include "ProgramIcon.h"
#include "WideText.h"

namespace vcl {

namespace {

constexpr const wchar_t* ApplicationClass = L"VclApplication";

LRESULT CALLBACK ApplicationProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_ACTIVATE:
      // Activating the program from its task bar entry activates its form.
      if (LOWORD(WParam) != WA_INACTIVE && HIWORD(WParam) == 0 && Application != nullptr) {
        HWND form = Application->Backend().ActiveForm;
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

void RegisterApplicationClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ApplicationProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = ProgramIcon(32);
  windowClass.hIconSm = ProgramIcon(16);
  windowClass.lpszClassName = ApplicationClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

HWND ApplicationWindow() {
  return Application == nullptr ? nullptr : Application->Backend().Window;
}

TApplication::TApplication() : TComponent(nullptr), impl_(std::make_unique<Impl>()) {
  Application = this;
}

// The forms are windows owned by the application window, so they go first.
TApplication::~TApplication() {
  DestroyComponents();
  if (impl_->Window != nullptr) {
    DestroyWindow(impl_->Window);
  }
  Application = nullptr;
}

void TApplication::Initialize() {
  if (impl_->Window != nullptr) {
    return;
  }
  RegisterApplicationClass();
  // No size, in the middle of the screen: a task bar entry and nothing else.
  impl_->Window =
      CreateWindowExW(0, ApplicationClass, ToWide(title_).c_str(),
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void TApplication::Run() {
  if (impl_->Window != nullptr) {
    SetWindowTextW(impl_->Window, ToWide(title_).c_str());
    ShowWindow(impl_->Window, SW_SHOWNOACTIVATE);
  }
  mainForm_->Show();
  MSG message;
  while (HandleNextMessage(message)) {
  }
}

void TApplication::ShowErrorMessage(const String& Message) noexcept {
  MessageBoxW(GetActiveWindow(), ToWide(Message).c_str(), ToWide(title_).c_str(),
              MB_OK | MB_ICONERROR);
}

}  // namespace vcl
