#pragma once

#include <filesystem>

#include "vcl/String.h"

namespace vcl {

// The file name that `Text`, as typed into an edit box or returned by a file dialog, stands for,
// converted to the file system's encoding the way the window system converts file names.
// Nothing is trimmed or otherwise changed.
std::filesystem::path FileNameFromText(const String& Text);

}  // namespace vcl
