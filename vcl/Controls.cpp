/*
 * Enters each control in its form's lists on construction and takes it out on destruction, so
 * those lists hold no destroyed control.
 */
#include "vcl/Controls.h"

#include "vcl/Forms.h"
#include "vcl/Native.h"

namespace vcl {

TControl::TControl(TForm* Owner, const TControlDescription& Description, bool TabStop,
                   std::unique_ptr<NativeControl> Native)
    : TComponent(Owner),
      form_(*Owner),
      description_(Description),
      tabStop_(TabStop),
      native_(std::move(Native)) {
  form_.AddControl(*this);
}

TControl::~TControl() { form_.RemoveControl(*this); }

}  // namespace vcl
