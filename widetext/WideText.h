#pragma once

// Windows only: UTF-8, the text of every part of the program, as the UTF-16 of the wide
// Windows calls, and back. The system puts U+FFFD where a sequence is broken or a
// surrogate unpaired.

#include <string>
#include <string_view>

std::wstring ToWide(std::string_view utf8);
std::string FromWide(std::wstring_view wide);
// The text in another Windows code page (such as a console's), for output only.
std::string InCodePage(std::wstring_view wide, unsigned codePage);
