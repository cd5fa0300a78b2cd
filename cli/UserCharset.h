#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The character set of the person's locale (LC_CTYPE's), in which every message is written.
// Inside the program the texts are UTF-8, its own and the system's alike (it runs with a
// UTF-8 LC_CTYPE); they are converted as they are written. POSIX only: on Windows the
// console's code page plays this part.

// `name` as nl_langinfo(CODESET) gives it for the person's locale. UTF-8 until it is set.
void SetUserCharset(const std::string& name);
bool UserCharsetIsUtf8();
// Whether every character of `utf8` has a place in the set.
bool UserCharsetHolds(std::string_view utf8);
// `utf8` in the set; a character the set has no place for becomes its nearest spelling
// there, or '?'.
std::string InUserCharset(std::string_view utf8);
// The character at the start of `text`, which is in the set: appends its UTF-8 form to
// `utf8` and returns its length; 0 when the bytes there are no whole character of the set.
std::size_t DecodeUserCharacter(std::string_view text, std::string& utf8);
