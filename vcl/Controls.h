#pragma once

#include <memory>

#include "vcl/Classes.h"

namespace vcl {

class TForm;

// A control placed on a form. Places and sizes are pixels at 96 pixels per inch within the
// form's client area; on a scaled display the window system scales the whole form. A tab order
// of 0 is the first focus stop; the form gives the focus to it whenever it is shown.
// The window-system half of a control is its `Impl`, which only the backend defines.
class TControl : public TComponent {
 public:
  struct Impl;
  ~TControl() override;
  Impl& Backend() const { return *impl_; }

 protected:
  TControl(TForm* Owner, std::unique_ptr<Impl> Backend);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace vcl
