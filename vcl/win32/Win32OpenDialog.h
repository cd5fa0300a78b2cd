#pragma once

#include <optional>

#include "vcl/Native.h"

namespace vcl {

// The common open-file dialog, over the active window.
std::optional<TOpenDialogChoice> ExecuteWin32OpenDialog(const TOpenDialogRequest& Request);

}  // namespace vcl
