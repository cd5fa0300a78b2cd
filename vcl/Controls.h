// The form layer's controls: what every control's description gives and what a control does.
#pragma once

#include <memory>
#include <optional>

#include "vcl/Classes.h"
#include "vcl/String.h"

namespace vcl {

class TForm;
class NativeControl;

// What the description of every control gives.
struct TControlDescription {
  String Name;
  // Pixels at 96 pixels per inch within the form's client area.
  int Left = 0, Top = 0, Width = 0, Height = 0;
  // Its place in the form's tab order, 0 first; none for a control outside it.
  std::optional<int> TabOrder = std::nullopt;
  bool Enabled = true;
  // What screen readers call the control where its caption does not say enough (two
  // buttons of the same caption); empty: what the window system takes.
  String AccessibleName = "";
};

// A control placed on a form. Tab goes through the form's focus stops in their tab order,
// and whenever the form is shown the focus goes to the first stop that is enabled.
class TControl : public TComponent {
 public:
  ~TControl() override;

  const TControlDescription& Description() const { return description_; }
  bool Enabled() const { return description_.Enabled; }
  // Whether this kind of control is a focus stop, when it has a tab order.
  bool TabStop() const { return tabStop_; }
  NativeControl& Native() const { return *native_; }

 protected:
  TControl(TForm* Owner, const TControlDescription& Description, bool TabStop,
           std::unique_ptr<NativeControl> Native);

 private:
  TForm& form_;
  TControlDescription description_;
  bool tabStop_;
  std::unique_ptr<NativeControl> native_;
};

}  // namespace vcl
