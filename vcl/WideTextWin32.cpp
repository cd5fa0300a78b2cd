/*
 * Converts between UTF-8 and UTF-16 with two system calls each way: the first measures the result,
 * the second fills a string of that size.
 */
#include "vcl/WideText.h"

#include <windows.h>

namespace vcl {

std::wstring ToWide(const String& Text) {
  // The explicit length keeps a terminating null out of the result; for empty text both calls
  // return 0 and the result is empty.
  const int size = static_cast<int>(Text.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

String FromWide(const std::wstring& Text) {
  const int size = static_cast<int>(Text.size());
  String text(static_cast<std::size_t>(
                  WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, nullptr, 0, nullptr, nullptr)),
              '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr);
  return text;
}

}  // namespace vcl
