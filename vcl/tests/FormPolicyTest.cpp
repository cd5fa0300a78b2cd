// The form layer's own decisions, on the headless backend: which controls are focus stops
// and which one takes the focus, what closing a form does, and the handlers' boundary.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/headless/Headless.h"

namespace {

using Log = std::vector<std::string>;

vcl::TFormDescription Named(const char* Name) {
  return {.Name = Name, .Caption = Name, .Font = {}};
}

// A form class, as the application creates its forms.
class TMainForm : public vcl::TForm {
 public:
  explicit TMainForm(vcl::TComponent* Owner) : TForm(Owner, Named("Main")) {}
};

class FormPolicyTest : public ::testing::Test {
 protected:
  FormPolicyTest() { vcl::Application->SetTitle("試験の題"); }

  vcl::TForm* NewForm(const char* Name) { return new vcl::TForm(&application_, Named(Name)); }

  vcl::TApplication application_;
  vcl::headless::Desktop& desktop_ = vcl::headless::TheDesktop();
};

// Stops go in their tab order, equal ones in the order of creation; panels and labels are
// never stops, and a disabled stop never takes the first focus.
TEST_F(FormPolicyTest, FocusGoesToTheFirstEnabledStopInTheTabOrder) {
  vcl::TForm* form = NewForm("Form");
  new vcl::TPanel(form, {.Control = {.Name = "Panel", .TabOrder = 0}, .Caption = ""});
  new vcl::TCheckBox(
      form, {.Control = {.Name = "Disabled", .TabOrder = 1, .Enabled = false}, .Caption = ""});
  new vcl::TEdit(form, {.Control = {.Name = "Edit", .TabOrder = 3}, .Text = ""});
  auto* button =
      new vcl::TButton(form, {.Control = {.Name = "Button", .TabOrder = 2}, .Caption = ""});
  new vcl::TButton(form, {.Control = {.Name = "Second", .TabOrder = 2}, .Caption = ""});
  new vcl::TLabel(form, {.Control = {.Name = "Label"}, .Caption = ""});
  new vcl::TButton(form, {.Control = {.Name = "Outside"}, .Caption = ""});
  form->Show();
  vcl::headless::Form& shown = desktop_.Find("Form");
  EXPECT_EQ(shown.TabOrder(), (Log{"Disabled", "Button", "Second", "Edit"}));

  delete button;
  form->Show();
  EXPECT_EQ(shown.TabOrder(), (Log{"Disabled", "Second", "Edit"}));
  EXPECT_EQ(desktop_.Log, (Log{"Form shown, focus on Button", "Form shown, focus on Second"}));
}

// A label names its control for screen readers, also one made after it; a label that names
// no control of the form is a fault of the form's description.
TEST_F(FormPolicyTest, LabelsNameTheirControlOnceTheFormIsShown) {
  vcl::TForm* form = NewForm("Form");
  new vcl::TLabel(form, {.Control = {.Name = "Label"}, .Caption = "名前", .FocusControl = "Edit"});
  new vcl::TEdit(form, {.Control = {.Name = "Edit", .TabOrder = 0}, .Text = ""});
  form->Show();
  EXPECT_EQ(desktop_.Find("Form").Find("Label").FocusControl(), "Edit");

  vcl::TForm* broken = NewForm("Broken");
  new vcl::TLabel(broken, {.Control = {.Name = "Label"}, .Caption = "", .FocusControl = "None"});
  EXPECT_THROW(broken->Show(), std::logic_error);
}

// Closing a modal form ends its modal state only; closing another form hides it; closing
// the main form, the first one the application created, also ends the message loop.
TEST_F(FormPolicyTest, ClosingAFormDependsOnWhatItIs) {
  TMainForm* main = nullptr;
  application_.CreateForm(main);
  vcl::TForm* other = NewForm("Other");
  vcl::TForm* modal = NewForm("Modal");
  desktop_.AnswerModal = [](vcl::headless::Form& Modal) { Modal.PressCloseBox(); };
  desktop_.WhileRunning = [&] {
    modal->ShowModal();
    other->Show();
    other->Close();
    main->Close();
  };
  application_.Run();
  EXPECT_EQ(desktop_.Log,
            (Log{"Main shown, no focus", "Modal shown modally, no focus", "Modal hidden",
                 "Other shown, no focus", "Other hidden", "Main hidden", "message loop ended"}));
}

// An exception that escapes a handler is shown in a message box titled with the application
// title, and the next click is handled again.
TEST_F(FormPolicyTest, EscapingExceptionsAreShownAndTheNextClickIsHandled) {
  vcl::TForm* form = NewForm("Form");
  auto* button = new vcl::TButton(form, {.Control = {.Name = "Button"}, .Caption = ""});
  int clicks = 0;
  button->OnClick = [&clicks](vcl::TObject*) {
    if (++clicks == 1) {
      throw std::runtime_error("ファイルがありません");
    }
    throw 42;
  };
  for (int i = 0; i < 2; ++i) {
    desktop_.Find("Form").Find("Button").Press();
  }
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(desktop_.MessageBoxes.size(), 2U);
  const std::string messages[] = {"ファイルがありません", "予期しないエラーが発生しました。"};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(desktop_.MessageBoxes[i].Caption, "試験の題");
    EXPECT_EQ(desktop_.MessageBoxes[i].Text, messages[i]);
    EXPECT_EQ(desktop_.MessageBoxes[i].Type, vcl::mtError);
  }
}

}  // namespace
