// The application object of the form layer.
#include "vcl/Forms.h"
#include "vcl/Native.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr), native_(NewNativeApplication()) {
  Application = this;
}

// The forms are windows of the window system, so they go first.
TApplication::~TApplication() {
  DestroyComponents();
  Application = nullptr;
}

void TApplication::Initialize() { native_->Initialize(); }

void TApplication::Run() {
  mainForm_->Show();
  native_->Run();
}

void TApplication::Terminate() { native_->Terminate(); }

void TApplication::ShowMessageBox(const String& Text, TMsgDlgType Type) noexcept {
  native_->ShowMessageBox(title_, Text, Type);
}

void TApplication::ShowException(const std::exception& E) { ShowMessageBox(E.what(), mtError); }

void TApplication::HandleException() noexcept {
  try {
    // Rethrows the exception in flight so that the handlers below can sort it by type; with none
    // in flight, this statement ends the program.
    throw;
  } catch (const std::exception& exception) {
    ShowException(exception);
  } catch (...) {
    ShowMessageBox("予期しないエラーが発生しました。", mtError);
  }
}

}  // namespace vcl
