#include <windows.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "FileHandle.h"
#include "widetext/WideText.h"

namespace {

// The header keeps the handle as an integer, so that it needs no Windows header.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
HANDLE Handle(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

std::intptr_t Native(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// The system's error codes, worded by the system in its own language. The standard
// system_category asks for the text in the ANSI code page, which on a Japanese system is
// Shift_JIS: inside the UTF-8 messages the person sees, that would be garbage.
class WindowsErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }

  std::string message(int code) const override {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) return std::system_category().message(code);
    const std::unique_ptr<wchar_t, decltype(&::LocalFree)> owner(text, &::LocalFree);
    // The system's sentences end in a full stop and a line end; the messages quote them.
    const std::wstring_view sentence(text, length);
    return FromWide(sentence.substr(0, sentence.find_last_not_of(L"\r\n .\u3002") + 1));
  }

  // Lets callers compare the codes with std::errc, as with std::system_category.
  std::error_condition default_error_condition(int code) const noexcept override {
    return std::system_category().default_error_condition(code);
  }
};

const std::error_category& WindowsCategory() {
  static const WindowsErrorCategory category;
  return category;
}

std::error_code LastError() { return {static_cast<int>(::GetLastError()), WindowsCategory()}; }

// Opens `name` through the wide call, so that any name the file system holds can be reached
// whatever the system's code page. Other programs, and the run's other file, may open it
// meanwhile as on POSIX: a source opened again as the destination is then told by its
// identity instead of failing with a sharing violation.
HANDLE OpenFile(const std::filesystem::path& name, DWORD access, DWORD disposition,
                std::error_code& error) {
  const HANDLE handle =
      ::CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    error.clear();
    return handle;
  }
  error = LastError();
  // Windows refuses a directory with "access denied"; say what it is instead.
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (error.value() == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = std::make_error_code(std::errc::is_a_directory);
  }
  return handle;
}

// A standard handle that the program was started without is an invalid handle.
std::error_code StandardHandleFault(HANDLE handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return {};
  return {ERROR_INVALID_HANDLE, WindowsCategory()};
}

// The identity of a file on disk; none for a directory.
std::optional<FileIdentity> DiskFileIdentity(HANDLE handle, std::error_code& error) {
  error.clear();
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileInformationByHandle(handle, &information)) {
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
  }
  // Wine refuses that call on the standard handles that a Unix shell redirected to files,
  // but tells their file number by this one, with volume 0 for "not known".
  FILE_ID_INFO ids{};
  if (!::GetFileInformationByHandleEx(handle, FileIdInfo, &ids, sizeof ids)) {
    error = LastError();
    return std::nullopt;
  }
  FileIdentity identity;
  std::memcpy(&identity.File, ids.FileId.Identifier, sizeof identity.File);
  if (ids.VolumeSerialNumber != 0) identity.Device = ids.VolumeSerialNumber;
  return identity;
}

// ReadFile and WriteFile take at most a DWORD's worth of bytes at a time.
DWORD ChunkSize(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

}  // namespace

std::string DisplayName(const std::filesystem::path& name) { return FromWide(name.native()); }

FileHandle::FileHandle(std::intptr_t native, bool owned) : native_(native), owned_(owned) {}

FileHandle::FileHandle(FileHandle&& other) noexcept : native_(other.native_), owned_(other.owned_) {
  other.native_ = Native(INVALID_HANDLE_VALUE);
  other.owned_ = false;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (owned_) ::CloseHandle(Handle(native_));
    native_ = other.native_;
    owned_ = other.owned_;
    other.native_ = Native(INVALID_HANDLE_VALUE);
    other.owned_ = false;
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (owned_) ::CloseHandle(Handle(native_));
}

FileHandle FileHandle::OpenForReading(const std::filesystem::path& name, std::error_code& error) {
  // Opening a pipe or device does not wait on Windows; such a file is refused afterwards by
  // its type.
  const HANDLE handle = OpenFile(name, GENERIC_READ, OPEN_EXISTING, error);
  return FileHandle(Native(handle), handle != INVALID_HANDLE_VALUE);
}

FileHandle FileHandle::OpenForWriting(const std::filesystem::path& name, std::error_code& error) {
  // Reading the attributes is needed for the identity check.
  const HANDLE handle = OpenFile(name, GENERIC_WRITE | FILE_READ_ATTRIBUTES, OPEN_ALWAYS, error);
  return FileHandle(Native(handle), handle != INVALID_HANDLE_VALUE);
}

FileHandle FileHandle::StandardInput(std::error_code& error) {
  const HANDLE handle = ::GetStdHandle(STD_INPUT_HANDLE);
  error = StandardHandleFault(handle);
  return FileHandle(Native(handle), false);
}

FileHandle FileHandle::StandardOutput(std::error_code& error) {
  const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  error = StandardHandleFault(handle);
  return FileHandle(Native(handle), false);
}

std::optional<FileIdentity> FileHandle::RegularFileIdentity(std::error_code& error) const {
  const HANDLE handle = Handle(native_);
  ::SetLastError(NO_ERROR);
  const DWORD type = ::GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) {
    error = LastError();
    return std::nullopt;
  }
  error.clear();
  // Pipes, consoles and character devices such as NUL have no identity to compare.
  if (type != FILE_TYPE_DISK) return std::nullopt;
  return DiskFileIdentity(handle, error);
}

std::optional<std::uint64_t> FileHandle::RegularFileSize(std::error_code& error) const {
  const HANDLE handle = Handle(native_);
  error.clear();
  // Pipes, consoles and character devices such as NUL have no size to tell.
  if (::GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle, &size)) {
    error = LastError();
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

void FileHandle::Truncate(std::error_code& error) {
  const auto identity = RegularFileIdentity(error);
  if (error || !identity) return;
  const HANDLE handle = Handle(native_);
  if (!::SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN) ||
      !::SetEndOfFile(handle)) {
    error = LastError();
  }
}

std::size_t FileHandle::Read(char* buffer, std::size_t size, std::error_code& error) {
  DWORD got = 0;
  if (!::ReadFile(Handle(native_), buffer, ChunkSize(size), &got, nullptr)) {
    // A pipe whose writer has closed its end is at its end, not in error.
    if (::GetLastError() == ERROR_BROKEN_PIPE) {
      error.clear();
      return 0;
    }
    error = LastError();
    return 0;
  }
  error.clear();
  return got;
}

void FileHandle::WriteAll(const char* data, std::size_t size, std::error_code& error) {
  error.clear();
  while (size > 0) {
    DWORD put = 0;
    if (!::WriteFile(Handle(native_), data, ChunkSize(size), &put, nullptr)) {
      error = LastError();
      return;
    }
    data += put;
    size -= put;
  }
}

void FileHandle::Flush(std::error_code& error) {
  const auto identity = RegularFileIdentity(error);
  if (!error && identity && !::FlushFileBuffers(Handle(native_))) error = LastError();
}

void FileHandle::Close(std::error_code& error) {
  error.clear();
  if (owned_ && !::CloseHandle(Handle(native_))) error = LastError();
  native_ = Native(INVALID_HANDLE_VALUE);
  owned_ = false;
}
