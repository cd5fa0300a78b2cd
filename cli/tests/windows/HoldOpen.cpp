// Holds FILE open for reading as another program may: sharing it for reading, with `rw`
// for writing as well, with `rwd` for deleting too. Makes FILE.held once it holds the file
// and lets go when that file is removed.
// Usage: hold_open FILE r|rw|rwd
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const std::wstring share = argv[2];
  const DWORD sharing = FILE_SHARE_READ | (share.starts_with(L"rw") ? FILE_SHARE_WRITE : 0) |
                        (share == L"rwd" ? FILE_SHARE_DELETE : 0);
  const HANDLE file = ::CreateFileW(argv[1], GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const std::wstring held = std::wstring(argv[1]) + L".held";
  const HANDLE marker = ::CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker == INVALID_HANDLE_VALUE) return 1;
  ::CloseHandle(marker);
  while (::GetFileAttributesW(held.c_str()) != INVALID_FILE_ATTRIBUTES) ::Sleep(10);
  ::CloseHandle(file);
  return 0;
}
