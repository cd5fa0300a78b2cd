#pragma once

#include "WindowsApi.h"

#include "vcl/Native.h"

namespace vcl {

class Win32Application final : public NativeApplication {
 public:
  ~Win32Application() override;

  void Initialize() override;
  std::unique_ptr<NativeForm> NewForm(TForm& Form, const TFormDescription& Description) override;
  void Run() override;
  void Terminate() override;
  void ShowMessageBox(const String& Caption, const String& Text,
                      TMsgDlgType Type) noexcept override;
  std::optional<TOpenDialogChoice> ExecuteOpenDialog(const TOpenDialogRequest& Request) override;

  // The owner of every form: never seen itself (no size), it carries the application title
  // and so is the program's entry in the task bar, while the forms keep their own captions.
  HWND Window = nullptr;
  // The form to give the activation to when the program as a whole is activated.
  HWND ActiveForm = nullptr;
};

// The application's backend, once there is an application; else none.
Win32Application* TheWin32Application();

// The application window, once Initialize has made it; else none.
HWND ApplicationWindow();

}  // namespace vcl
