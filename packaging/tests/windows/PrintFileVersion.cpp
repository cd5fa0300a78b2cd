// Prints what Windows reads from a program's version resource, one "Name=value" line each in
// UTF-8, then its application manifest, so that a test can compare them with the project's.
// Usage: print_file_version PROGRAM.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// `Text` must end in a NUL: the length -1 makes both calls convert up to and including it. The
// first call only measures, so L"é" gives a size of 3, two bytes and the NUL, at which fputs then
// stops.
void PrintUtf8(const wchar_t* Text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text, -1, utf8.data(), size, nullptr, nullptr);
  std::fputs(utf8.c_str(), stdout);
}

bool PrintVersion(const wchar_t* Program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(Program, &ignored);
  std::vector<char> data(size);
  // A size of 0 means no version data could be found, and is tested before the empty buffer is
  // used.
  if (size == 0 || !GetFileVersionInfoW(Program, 0, size, data.data())) {
    return false;
  }
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\", &value, &length)) {
    return false;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // Each DWORD packs two 16-bit parts, high word first: 0x00010002 prints as 1.2.
  std::printf("FixedFileVersion=%u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
              unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
              unsigned{LOWORD(fixed->dwFileVersionLS)});
  // The length is in bytes: 4 hold one pair of WORDs, language then code page. Only the first pair
  // is used.
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4) {
    return false;
  }
  const auto* translation = static_cast<const WORD*>(value);
  wchar_t block[64];
  // The pair names the string table: 0x0411 and 0x04B0 give \StringFileInfo\041104b0\.
  swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  std::printf("Translation=%04x%04x\n", translation[0], translation[1]);
  for (const wchar_t* name :
       {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
        L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
    // A string the table lacks gets no line and is no failure. `value` points into `data`, which
    // must outlive its use.
    if (VerQueryValueW(data.data(), (std::wstring(block) + name).c_str(), &value, &length)) {
      PrintUtf8(name);
      std::fputs("=", stdout);
      PrintUtf8(static_cast<const wchar_t*>(value));
      std::fputs("\n", stdout);
    }
  }
  return true;
}

bool PrintManifest(const wchar_t* Program) {
  constexpr WORD ManifestType = 24;  // RT_MANIFEST
  // Mapped as data, the program is not run.
  HMODULE module = LoadLibraryExW(Program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC manifest = module == nullptr
                       ? nullptr
                       : FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(ManifestType));
  HGLOBAL loaded = manifest == nullptr ? nullptr : LoadResource(module, manifest);
  if (loaded == nullptr) {
    return false;
  }
  // The resource carries its own size, so its bytes are written without looking for a NUL.
  std::fwrite(LockResource(loaded), 1, SizeofResource(module, manifest), stdout);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: print_file_version PROGRAM.exe\n", stderr);
    return 2;
  }
  // The version goes first, so its lines are already printed when the manifest turns out to be
  // missing.
  if (!PrintVersion(argv[1])) {
    std::fputs("no version resource\n", stderr);
    return 1;
  }
  if (!PrintManifest(argv[1])) {
    std::fputs("no application manifest\n", stderr);
    return 1;
  }
  return 0;
}
