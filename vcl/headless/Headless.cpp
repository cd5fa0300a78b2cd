#include "vcl/headless/Headless.h"

#include <algorithm>
#include <stdexcept>

namespace vcl::headless {

namespace {

template <class T>
T& Named(const std::vector<T*>& Items, const String& Name) {
  const auto found = std::find_if(Items.begin(), Items.end(), [&Name](const T* item) {
    return item->Description().Name == Name;
  });
  if (found == Items.end()) {
    throw std::out_of_range("no " + Name);
  }
  return **found;
}

}  // namespace

Control::Control(Form& Owner, const TControlDescription& Description, String Text, bool Checked,
                 std::function<void()> Click)
    : form_(Owner),
      description_(Description),
      text_(std::move(Text)),
      checked_(Checked),
      click_(std::move(Click)) {
  form_.controls_.push_back(this);
}

Control::~Control() {
  std::erase(form_.controls_, this);
  std::erase(form_.tabOrder_, this);
}

void Control::Press() {
  if (description_.Enabled && click_) {
    click_();
  }
}

void Control::Type(const String& Text) {
  if (description_.Enabled) {
    text_ = Text;
  }
}

void Control::Toggle() {
  if (description_.Enabled) {
    checked_ = !checked_;
  }
}

void Control::Repaint() {
  Desktop& desktop = form_.desktop_;
  desktop.Log.push_back(form_.description_.Name + "." + description_.Name + " repainted: " + text_);
  if (desktop.WhenRepainted) {
    desktop.WhenRepainted(*this);
  }
}

Form::Form(Desktop& Owner, TForm& Layer, const TFormDescription& Description)
    : desktop_(Owner), layer_(Layer), description_(Description) {
  desktop_.forms_.push_back(this);
}

Form::~Form() { std::erase(desktop_.forms_, this); }

Control& Form::Find(const String& Name) const { return Named(controls_, Name); }

std::vector<String> Form::TabOrder() const {
  std::vector<String> names;
  for (const Control* stop : tabOrder_) {
    names.push_back(stop->Description().Name);
  }
  return names;
}

void Form::PressCloseBox() { layer_.Close(); }

std::unique_ptr<NativeControl> Form::AddLabel(const TLabelDescription& D) {
  return std::make_unique<Control>(*this, D.Control, D.Caption, false, nullptr);
}

std::unique_ptr<NativeControl> Form::AddEdit(const TEditDescription& D) {
  return std::make_unique<Control>(*this, D.Control, D.Text, false, nullptr);
}

std::unique_ptr<NativeControl> Form::AddButton(const TButtonDescription& D,
                                               std::function<void()> Click) {
  return std::make_unique<Control>(*this, D.Control, D.Caption, false, std::move(Click));
}

std::unique_ptr<NativeControl> Form::AddCheckBox(const TCheckBoxDescription& D) {
  return std::make_unique<Control>(*this, D.Control, D.Caption, D.Checked, nullptr);
}

std::unique_ptr<NativeControl> Form::AddPanel(const TPanelDescription& D) {
  return std::make_unique<Control>(*this, D.Control, D.Caption, false, nullptr);
}

void Form::SetTabOrder(const std::vector<NativeControl*>& Stops) {
  tabOrder_.clear();
  for (NativeControl* stop : Stops) {
    tabOrder_.push_back(static_cast<Control*>(stop));
  }
}

void Form::Shown(const char* How, NativeControl* Focus) {
  visible_ = true;
  desktop_.Log.push_back(description_.Name + How +
                         (Focus == nullptr
                              ? String("no focus")
                              : "focus on " + static_cast<Control*>(Focus)->Description().Name));
}

void Form::Show(NativeControl* Focus) { Shown(" shown, ", Focus); }

void Form::ShowModal(NativeControl* Focus) {
  Shown(" shown modally, ", Focus);
  modal_ = true;
  if (desktop_.AnswerModal) {
    desktop_.AnswerModal(*this);
  }
  const bool leftOpen = modal_;
  modal_ = false;
  Hide();
  if (leftOpen) {
    throw std::logic_error(description_.Name + " was left open");
  }
}

void Form::EndModal() { modal_ = false; }

void Form::Hide() {
  visible_ = false;
  desktop_.Log.push_back(description_.Name + " hidden");
}

Form& Desktop::Find(const String& Name) const { return Named(forms_, Name); }

std::unique_ptr<NativeForm> Desktop::NewForm(TForm& Layer, const TFormDescription& Description) {
  return std::make_unique<Form>(*this, Layer, Description);
}

void Desktop::Run() {
  if (WhileRunning) {
    WhileRunning();
  }
}

void Desktop::Terminate() { Log.emplace_back("message loop ended"); }

void Desktop::ShowMessageBox(const String& Caption, const String& Text, TMsgDlgType Type) noexcept {
  Log.emplace_back("message box");
  MessageBoxes.push_back({.Caption = Caption, .Text = Text, .Type = Type});
}

std::optional<TOpenDialogChoice> Desktop::ExecuteOpenDialog(const TOpenDialogRequest& Request) {
  Log.emplace_back("open dialog");
  OpenDialogs.push_back(Request);
  if (!AnswerOpenDialog) {
    return std::nullopt;
  }
  return AnswerOpenDialog(Request);
}

Desktop& TheDesktop() { return static_cast<Desktop&>(Application->Native()); }

}  // namespace vcl::headless

namespace vcl {

std::unique_ptr<NativeApplication> NewNativeApplication() {
  return std::make_unique<headless::Desktop>();
}

}  // namespace vcl
