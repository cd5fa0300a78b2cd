#pragma once

#include <exception>
#include <memory>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/String.h"

namespace vcl {

// bsSingle: fixed size, title bar with close and minimise boxes. bsDialog: fixed size, a close
// box and no minimise or maximise box.
enum TFormBorderStyle { bsSingle, bsDialog };
// poDesigned: at Left, Top. poScreenCenter: centred on the screen each time it is shown.
enum TPosition { poDesigned, poScreenCenter };

struct TFormDescription {
  String Name;
  String Caption;
  TFormBorderStyle BorderStyle = bsSingle;
  TPosition Position = poDesigned;
  int Left = 0, Top = 0;
  int ClientWidth = 0, ClientHeight = 0;
  // The font of the form and of all its controls.
  TFont Font;
};

// A top-level window. Closing the application's main form ends the message loop; Esc does
// not close a form.
class TForm : public TComponent {
 public:
  struct Impl;
  TForm(TComponent* Owner, const TFormDescription& Description);
  ~TForm() override;
  Impl& Backend() const { return *impl_; }

  void Show();
  // Shows the form modally and returns when it is closed.
  void ShowModal();
  void Close();

 private:
  std::unique_ptr<Impl> impl_;
};

// The application object: the window system's connection, the forms and the message loop.
// Constructing it makes it `Application`; it destroys its forms before the window system.
class TApplication : public TComponent {
 public:
  struct Impl;
  TApplication();
  ~TApplication() override;
  Impl& Backend() const { return *impl_; }

  // Connects to the window system. The program's command line is not looked at.
  void Initialize();
  String Title() const { return title_; }
  // The name the desktop lists the program under; also the exception display's title.
  void SetTitle(const String& Title) { title_ = Title; }

  // Creates a form owned by the application; the first one becomes the main form.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference) {
    Reference = new TFormClass(this);
    if (mainForm_ == nullptr) {
      mainForm_ = Reference;
    }
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the message loop until the main form is closed.
  void Run();

  // The exception display: an error message box titled with Title(), holding the message.
  void ShowException(const std::exception& E);
  // Shows the exception being handled; call it only inside a catch block.
  void HandleException() noexcept;

 private:
  void ShowErrorMessage(const String& Message) noexcept;

  std::unique_ptr<Impl> impl_;
  String title_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

}  // namespace vcl
