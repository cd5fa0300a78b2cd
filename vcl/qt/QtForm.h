#pragma once

#include <memory>

#include "vcl/Native.h"

namespace vcl {

// The window of `Form` and its controls, as Qt widgets.
std::unique_ptr<NativeForm> NewQtForm(TForm& Form, const TFormDescription& Description);

}  // namespace vcl
