#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "cli/TextOutput.h"
#include "widetext/WideText.h"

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
