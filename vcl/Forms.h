// The form layer's forms and the application that shows them, with its message boxes.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/String.h"

namespace vcl {

class NativeApplication;
class NativeControl;
class NativeForm;
class TControl;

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

// A top-level window. Closing a modal form ends its modal state; closing the application's
// main form ends the message loop. Esc does not close a form.
class TForm : public TComponent {
 public:
  TForm(TComponent* Owner, const TFormDescription& Description);
  ~TForm() override;
  NativeForm& Native() const { return *native_; }

  void Show();
  // Shows the form modally and returns when it is closed.
  void ShowModal();
  // Also what the form's close box does.
  void Close();

 private:
  friend class TControl;
  void AddControl(TControl& Control);
  void RemoveControl(TControl& Control);
  // Hands the labels' controls and the tab order to the window and picks the control to
  // focus first.
  NativeControl* PrepareShow();

  std::unique_ptr<NativeForm> native_;
  // The controls in the order of creation, and those with a tab order in it; equal orders in
  // the order of creation.
  std::vector<TControl*> controls_;
  std::multimap<int, TControl*> tabOrder_;
  bool modal_ = false;
};

// The kinds of message box, by the icon they show.
enum TMsgDlgType { mtError, mtWarning };

// The application object: the window system's connection, the forms and the message loop.
// Constructing it makes it `Application`; it destroys its forms before the window system.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;
  NativeApplication& Native() const { return *native_; }

  // Connects to the window system, which takes no options from the program's command line.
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
  // Ends the message loop once the running handler has returned.
  void Terminate();

  // A message box titled with Title(), holding `Text`, with an OK button; returns when it
  // has been closed.
  void ShowMessageBox(const String& Text, TMsgDlgType Type) noexcept;
  // The exception display: an error message box holding the message.
  void ShowException(const std::exception& E);
  // Shows the exception being handled; call it only inside a catch block.
  void HandleException() noexcept;

 private:
  std::unique_ptr<NativeApplication> native_;
  String title_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

}  // namespace vcl
