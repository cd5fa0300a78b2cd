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
  // Logged as "<form>.<control> repainted: <text>".
  void Repaint() override;

 private:
  Form& form_;
  TControlDescription description_;
  String text_;
  bool checked_;
  std::function<void()> click_;
};

class Form final : public NativeForm {
 public:
  Form(Desktop& Owner, TForm& Layer, const TFormDescription& Description);
  ~Form() override;

  const TFormDescription& Description() const { return description_; }
  bool Visible() const { return visible_; }
  // The control named `Name`; std::out_of_range when there is none.
  Control& Find(const String& Name) const;
  // The names of the focus stops, as the layer last chained them.
  std::vector<String> TabOrder() const;
  // What the form's close box does.
  void PressCloseBox();

  std::unique_ptr<NativeControl> AddLabel(const TLabelDescription& Description) override;
  std::unique_ptr<NativeControl> AddEdit(const TEditDescription& Description) override;
  std::unique_ptr<NativeControl> AddButton(const TButtonDescription& Description,
                                           std::function<void()> Click) override;
  std::unique_ptr<NativeControl> AddCheckBox(const TCheckBoxDescription& Description) override;
  std::unique_ptr<NativeControl> AddPanel(const TPanelDescription& Description) override;
  void SetTabOrder(const std::vector<NativeControl*>& Stops) override;
  // Logged as "<form> shown, focus on <control>" (or "no focus").
  void Show(NativeControl* Focus) override;
  // Logged as "<form> shown modally, ..." and, when it is over, "<form> hidden". In between,
  // the desktop's AnswerModal runs; std::logic_error when that left the form open.
  void ShowModal(NativeControl* Focus) override;
  void EndModal() override;
  // Logged as "<form> hidden".
  void Hide() override;

 private:
  friend class Control;
  void Shown(const char* How, NativeControl* Focus);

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
  // What the layer asked, in order, one line each, as the members above and below say.
  std::vector<String> Log;
  // Each logged as "message box".
  std::vector<MessageBoxShown> MessageBoxes;
  // Each logged as "open dialog".
  std::vector<TOpenDialogRequest> OpenDialogs;

  // The person's answer to the open-file dialog; nothing is cancelling it. Unset, the
  // dialog is cancelled.
  std::function<std::optional<TOpenDialogChoice>(const TOpenDialogRequest&)> AnswerOpenDialog;
  // What the person does while `Form` is shown modally; it must close the form.
  std::function<void(Form& Modal)> AnswerModal;
  // Runs as each control is repainted.
  std::function<void(const Control& Repainted)> WhenRepainted;
  // What the person does while the message loop runs; Run returns after it. The loop's end
  // is logged as "message loop ended".
  std::function<void()> WhileRunning;

  // The form named `Name`; std::out_of_range when there is none.
  Form& Find(const String& Name) const;

  void Initialize() override {}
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
