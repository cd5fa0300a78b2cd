#pragma once

#include <filesystem>

#include "vcl/String.h"

namespace vcl {

// The file name that `Text`, as typed into an edit box or returned by a file dialog, stands for,
// converted to the file system's encoding the way the window system converts file names.
// On Windows one pair of double quotes around the name (as Explorer copies a path), with the
// spaces around them, is taken off; nothing else is trimmed or changed, and on Linux
// nothing at all.
std::filesystem::path FileNameFromText(const String& Text);

}  // namespace vcl
