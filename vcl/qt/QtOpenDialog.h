#pragma once

#include <optional>

#include "vcl/Native.h"

namespace vcl {

// Qt's own open-file dialog, over the active window.
std::optional<TOpenDialogChoice> ExecuteQtOpenDialog(const TOpenDialogRequest& Request);

}  // namespace vcl
