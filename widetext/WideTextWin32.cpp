/*
 * Converts text in two passes: the first call, without an output buffer, returns the length
 * needed, and the second fills a string of that length.
 */
#include "widetext/WideText.h"

#include <windows.h>

std::wstring ToWide(std::string_view utf8) {
  // The explicit length keeps embedded NULs and needs no terminator; for empty input both calls
  // return 0 and the result is empty.
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string FromWide(std::wstring_view wide) { return InCodePage(wide, CP_UTF8); }

std::string InCodePage(std::wstring_view wide, unsigned codePage) {
  const int size = static_cast<int>(wide.size());
  std::string text(static_cast<std::size_t>(WideCharToMultiByte(codePage, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr);
  return text;
}
