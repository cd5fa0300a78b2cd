#pragma once

#include "vcl/StdCtrls.h"

namespace vcl {

// A push button that may carry a picture; this layer's buttons carry none, so it behaves as
// TButton.
class TBitBtn : public TButton {
 public:
  using TButton::TButton;
};

}  // namespace vcl
