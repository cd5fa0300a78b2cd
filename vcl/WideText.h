#pragma once

// Windows only.

#include <string>

#include "vcl/String.h"

namespace vcl {

// The layer's UTF-8 text as the UTF-16 text of the wide Windows calls, and back.
std::wstring ToWide(const String& Text);
String FromWide(const std::wstring& Text);

}  // namespace vcl
