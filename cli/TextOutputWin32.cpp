#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "TextOutput.h"

void WriteText(std::FILE* stream, const std::string& utf8) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    // A console takes UTF-16; UTF-8 bytes would show as the wrong characters.
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // Files and pipes get the bytes unchanged, LF and all.
  std::fflush(stream);
  _setmode(_fileno(stream), _O_BINARY);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}
