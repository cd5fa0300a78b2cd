#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "TextOutput.h"
#include "widetext/WideText.h"

namespace {

std::string InCodePage(const std::wstring& wide, UINT codePage) {
  const int size = static_cast<int>(wide.size());
  std::string text(static_cast<std::size_t>(WideCharToMultiByte(codePage, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr);
  return text;
}

}  // namespace

void WriteText(std::FILE* stream, const std::string& utf8) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  const std::wstring wide = ToWide(utf8);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    // A console takes UTF-16; UTF-8 bytes would show as the wrong characters.
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // Redirected: the code page a console shows the file in, the ANSI one without a console.
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetACP();
  const std::string text = InCodePage(wide, codePage);
  std::fflush(stream);
  _setmode(_fileno(stream), _O_BINARY);
  std::fwrite(text.data(), 1, text.size(), stream);
}
