#pragma once

// A backend without a window system, for tests. It keeps what the layer asked of it and lets
// a test do what a person would: press buttons, type into edit boxes, tick check boxes, close
// forms by their close box, and answer the open-file dialog.

#include <functional>
#include <optional>
#include <vector>

#include "vcl/Native.h"

namespace vcl::headless {

class Desktop;
class Form;

class Control final : public NativeControl {
 public:
  Control(Form& Owner, const TControlDescription& Description, String Text, bool Checked,
          std::function<void()> Click);
  ~Control() override;

  const TControlDescription& Description() const { return description_; }
  // For a label: the name of the control it names, as the layer last told it.
  const String& FocusControl() const { return focusControl_; }

  // What a person does; none of it reaches a disabled control.
  // Clicks a button.
  void Press();
  // Replaces an edit box's text, as typing after selecting all of it does.
  void Type(const String& Text);
  // Ticks a check box, or clears it.
  void Toggle();

  String Text() const override { return text_; }
  void SetText(const String& Text) override { text_ = Text; }
  bool Checked() const override { return checked_; }
  void Repaint() override;

 private:
  Form& form_;
  TControlDescription description_;
  String text_;
  bool checked_;
  std::function<void()> click_;
  String focusControl_;
  friend class FormWindow;
};

// A form as the layer made it and shows it, and what a person does to it.
class Form {
 public:
  Form(Desktop& Owner, TForm& Layer, const TFormDescription& Description);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const TFormDescription& Description() const { return description_; }
  bool Visible() const { return visible_; }
  // The control named `Name`; std::out_of_range when there is none.
  Control& Find(const String& Name) const;
  // The names of the focus stops, as the layer last chained them.
  std::vector<String> TabOrder() const;
  // What the form's close box does.
  void PressCloseBox();

 private:
  friend class Control;
  friend class FormWindow;

  Desktop& desktop_;
  TForm& layer_;
  TFormDescription description_;
  std::vector<Control*> controls_;
  std::vector<Control*> tabOrder_;
  bool visible_ = false;
  bool modal_ = false;
};

struct MessageBoxShown {
  String Caption;
  String Text;
  TMsgDlgType Type;
};

class Desktop final : public NativeApplication {
 public:
  // What the layer asked, in order, one line each:
  //   "<form>.<control> repainted: <text>"
  //   "<form> shown, focus on <control>" (or "no focus"), "<form> shown modally, ...",
  //   "<form> hidden" (also when a modal form's modal state is over)
  //   "message box", "open dialog", "message loop ended"
  std::vector<String> Log;
  std::vector<MessageBoxShown> MessageBoxes;
  std::vector<TOpenDialogRequest> OpenDialogs;

  // The person's answer to the open-file dialog; nothing is cancelling it. Unset, the
  // dialog is cancelled.
  std::function<std::optional<TOpenDialogChoice>(const TOpenDialogRequest&)> AnswerOpenDialog;
  // What the person does while `Form` is shown modally; it must close the form, else
  // ShowModal throws std::logic_error.
  std::function<void(Form& Modal)> AnswerModal;
  // Runs as each control is repainted.
  std::function<void(const Control& Repainted)> WhenRepainted;
  // What the person does while the message loop runs; Run returns after it.
  std::function<void()> WhileRunning;
  // The arguments the program was started with.
  std::vector<String> StartArguments;

  // The form named `Name`; std::out_of_range when there is none.
  Form& Find(const String& Name) const;

  void Initialize() override {}
  std::vector<String> Arguments() const override { return StartArguments; }
  std::unique_ptr<NativeForm> NewForm(TForm& Layer, const TFormDescription& Description) override;
  void Run() override;
  void Terminate() override;
  void ShowMessageBox(const String& Caption, const String& Text,
                      TMsgDlgType Type) noexcept override;
  std::optional<TOpenDialogChoice> ExecuteOpenDialog(const TOpenDialogRequest& Request) override;

 private:
  friend class Form;
  std::vector<Form*> forms_;
};

// The backend of `vcl::Application`.
Desktop& TheDesktop();

}  // namespace vcl::headless
