/*
 * Keeps a window's controls and their tab order, and hands both to the native window each time the
 * form is shown. Controls enter and leave the lists through their own constructor and destructor.
 * PrepareShow reads the lists, and its result becomes the initial focus in Show and ShowModal.
 */
#include "vcl/Forms.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Native.h"
#include "vcl/StdCtrls.h"

namespace vcl {

// Needs an existing Application, because its backend makes the window.
TForm::TForm(TComponent* Owner, const TFormDescription& Description)
    : TComponent(Owner), native_(Application->Native().NewForm(*this, Description)) {}

// The controls go before the window they sit in.
TForm::~TForm() { DestroyComponents(); }

void TForm::AddControl(TControl& Control) {
  controls_.push_back(&Control);
  if (Control.Description().TabOrder.has_value()) {
    tabOrder_.emplace(*Control.Description().TabOrder, &Control);
  }
}

void TForm::RemoveControl(TControl& Control) {
  std::erase(controls_, &Control);
  std::erase_if(tabOrder_, [&Control](const auto& entry) { return entry.second == &Control; });
}

NativeControl* TForm::PrepareShow() {
  // A label may come before the control it names.
  for (TControl* control : controls_) {
    const auto* label = dynamic_cast<const TLabel*>(control);
    if (label == nullptr || label->FocusControl().empty()) {
      continue;
    }
    const auto named = std::find_if(controls_.begin(), controls_.end(), [label](TControl* other) {
      return other->Description().Name == label->FocusControl();
    });
    // A label that names an absent control stops the form from being shown.
    if (named == controls_.end()) {
      throw std::logic_error("no control " + label->FocusControl() + " for " +
                             label->Description().Name);
    }
    native_->SetFocusControl(label->Native(), (*named)->Native());
  }
  std::vector<NativeControl*> stops;
  NativeControl* first = nullptr;
  // The multimap yields ascending orders: with stops at 0 (disabled), 1 and 2, all three are
  // passed on, but the focus goes to 1.
  for (const auto& [order, control] : tabOrder_) {
    if (!control->TabStop()) {
      continue;
    }
    stops.push_back(&control->Native());
    if (first == nullptr && control->Enabled()) {
      first = &control->Native();
    }
  }
  native_->SetTabOrder(stops);
  return first;
}

void TForm::Show() { native_->Show(PrepareShow()); }

void TForm::ShowModal() {
  // Set before the native call, which returns only after the form is closed, so that a Close made
  // meanwhile ends the modal state instead of hiding the form itself.
  modal_ = true;
  native_->ShowModal(PrepareShow());
  modal_ = false;
}

void TForm::Close() {
  if (modal_) {
    native_->EndModal();
    return;
  }
  native_->Hide();
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
  }
}

}  // namespace vcl
