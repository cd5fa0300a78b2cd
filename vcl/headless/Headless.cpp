/*
 * Models a window system in memory: controls, forms and the desktop hold plain values, and shows,
 * hides, repaints and boxes are written to a log. The layer's requests arrive through FormWindow
 * and Desktop, while Press, Type, Toggle and PressCloseBox play the person's part. Nothing waits
 * for input: the callbacks WhileRunning, AnswerModal and AnswerOpenDialog run where a loop or
 * dialog would. Controls and forms add themselves to their owner's list and leave it when
 * destroyed.
 */
#include "vcl/headless/Headless.h"

#include <algorithm>
#include <stdexcept>

namespace vcl::headless {

namespace {

// Returns the first item with the name, so the earliest in the list wins among duplicates; an
// unknown name throws, and callers get no null to check.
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

// Leaves the tab order as well as the control list, since SetTabOrder may have stored a pointer to
// this control there.
Control::~Control() {
  std::erase(form_.controls_, this);
  std::erase(form_.tabOrder_, this);
}

// A disabled control ignores the press, and one made without a click function, such as a check
// box, does nothing; ticking goes through Toggle.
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

// Logs first, then calls WhenRepainted, so the callback already finds the entry; form "F" with
// panel "P" showing "50%" logs "F.P repainted: 50%".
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

// Goes through the layer, which decides the outcome and comes back as EndModal for a modal form or
// Hide otherwise.
void Form::PressCloseBox() { layer_.Close(); }

// The backend's side of a form: it keeps in the form what the layer asks of it.
class FormWindow final : public NativeForm {
 public:
  FormWindow(Desktop& Owner, TForm& Layer, const TFormDescription& Description)
      : form_(Owner, Layer, Description) {}

  std::unique_ptr<NativeControl> AddLabel(const TLabelDescription& D) override {
    return std::make_unique<Control>(form_, D.Control, D.Caption, false, nullptr);
  }

  std::unique_ptr<NativeControl> AddEdit(const TEditDescription& D) override {
    return std::make_unique<Control>(form_, D.Control, D.Text, false, nullptr);
  }

  std::unique_ptr<NativeControl> AddButton(const TButtonDescription& D,
                                           std::function<void()> Click) override {
    return std::make_unique<Control>(form_, D.Control, D.Caption, false, std::move(Click));
  }

  std::unique_ptr<NativeControl> AddCheckBox(const TCheckBoxDescription& D) override {
    return std::make_unique<Control>(form_, D.Control, D.Caption, D.Checked, nullptr);
  }

  std::unique_ptr<NativeControl> AddPanel(const TPanelDescription& D) override {
    return std::make_unique<Control>(form_, D.Control, D.Caption, false, nullptr);
  }

  void SetFocusControl(NativeControl& Label, NativeControl& Named) override {
    // The casts rely on both controls having been made by the Add methods above, which create
    // nothing but Control.
    static_cast<Control&>(Label).focusControl_ = static_cast<Control&>(Named).Description().Name;
  }

  void SetTabOrder(const std::vector<NativeControl*>& Stops) override {
    form_.tabOrder_.clear();
    for (NativeControl* stop : Stops) {
      form_.tabOrder_.push_back(static_cast<Control*>(stop));
    }
  }

  void Show(NativeControl* Focus) override { Shown(" shown, ", Focus); }

  void ShowModal(NativeControl* Focus) override {
    Shown(" shown modally, ", Focus);
    // Set before AnswerModal runs, because a Close made in there clears it through EndModal. If it
    // is still set afterwards, or there was no callback, nobody closed the form.
    form_.modal_ = true;
    if (form_.desktop_.AnswerModal) {
      form_.desktop_.AnswerModal(form_);
    }
    const bool leftOpen = form_.modal_;
    form_.modal_ = false;
    // Hides the form before the throw below, so that it does not stay visible in either case.
    Hide();
    if (leftOpen) {
      throw std::logic_error(form_.description_.Name + " was left open");
    }
  }

  // Only clears the flag; ShowModal does the hiding once AnswerModal has returned.
  void EndModal() override { form_.modal_ = false; }

  void Hide() override {
    form_.visible_ = false;
    form_.desktop_.Log.push_back(form_.description_.Name + " hidden");
  }

 private:
  void Shown(const char* How, NativeControl* Focus) {
    form_.visible_ = true;
    form_.desktop_.Log.push_back(
        form_.description_.Name + How +
        (Focus == nullptr ? String("no focus")
                          : "focus on " + static_cast<Control*>(Focus)->Description().Name));
  }

  Form form_;
};

Form& Desktop::Find(const String& Name) const { return Named(forms_, Name); }

std::unique_ptr<NativeForm> Desktop::NewForm(TForm& Layer, const TFormDescription& Description) {
  return std::make_unique<FormWindow>(*this, Layer, Description);
}

void Desktop::Run() {
  if (WhileRunning) {
    WhileRunning();
  }
}

// Only logs the request: Run ends when WhileRunning returns.
void Desktop::Terminate() { Log.emplace_back("message loop ended"); }

void Desktop::ShowMessageBox(const String& Caption, const String& Text, TMsgDlgType Type) noexcept {
  Log.emplace_back("message box");
  MessageBoxes.push_back({.Caption = Caption, .Text = Text, .Type = Type});
}

std::optional<TOpenDialogChoice> Desktop::ExecuteOpenDialog(const TOpenDialogRequest& Request) {
  Log.emplace_back("open dialog");
  OpenDialogs.push_back(Request);
  // Without a callback the dialog counts as cancelled, though the request has already been
  // recorded.
  if (!AnswerOpenDialog) {
    return std::nullopt;
  }
  return AnswerOpenDialog(Request);
}

// The cast holds because NewNativeApplication below makes a Desktop; the application object must
// exist by then.
Desktop& TheDesktop() { return static_cast<Desktop&>(Application->Native()); }

}  // namespace vcl::headless

namespace vcl {

std::unique_ptr<NativeApplication> NewNativeApplication() {
  return std::make_unique<headless::Desktop>();
}

}  // namespace vcl
