#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "thinning/files/FileHandle.h"
#include "thinning/files/ReplacementFile.h"
#include "thinning/files/ReplacementName.h"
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

namespace fs = std::filesystem;

// NTFS, FAT and exFAT take names of up to 255 UTF-16 units.
constexpr std::size_t kNameLimit = 255;

// How often a random name is drawn again when another file has it.
constexpr int kNameAttempts = 100;

// A hidden name for the new file beside `target`, other for each call.
fs::path NewNameBeside(const fs::path& target) {
  std::random_device random;
  const fs::path name = ReplacementName(target, kNameLimit, random());
  return target.has_parent_path() ? target.parent_path() / name : name;
}

// The file a symbolic link or junction leads to, by the name the system gives it.
fs::path FinalPath(HANDLE handle, std::error_code& error) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) {
      error = LastError();
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);
  }
}

// Whether the run may put a new file in the place of `target`: another program that has
// it open without letting others delete it keeps it from being replaced, and so does a
// file the user may write but not delete.
bool MayReplace(const fs::path& target) {
  const HANDLE probe =
      ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(probe);
  return true;
}

// Attributes a replaced file keeps; the others are the file system's own (compressed,
// encrypted, sparse) or would keep it from being written (read-only).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The attributes the new file takes: those the old file `target` has now, as ReplaceFileW
// keeps them; a new destination's are the normal ones.
DWORD AttributesFor(const fs::path& target) {
  const DWORD old = ::GetFileAttributesW(target.c_str());
  const DWORD kept = old == INVALID_FILE_ATTRIBUTES ? 0 : old & kKeptAttributes;
  return kept == 0 ? FILE_ATTRIBUTE_NORMAL : kept;
}

// The old file opened to read its access list and streams, letting others do as they do.
HANDLE OpenToCopyFrom(const fs::path& name) {
  return ::CreateFileW(name.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether the volume of `file` keeps access lists and named streams.
DWORD VolumeFlags(HANDLE file) {
  DWORD flags = 0;
  if (!::GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
    return 0;
  return flags;
}

// Gives `to` the access list (DACL) of `from`, as protected from inheritance as it was:
// the rights the old file granted, no more. False when it cannot.
bool CopyAccessList(HANDLE from, HANDLE to) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                        nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const std::unique_ptr<void, decltype(&::LocalFree)> owner(descriptor, &::LocalFree);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!::GetSecurityDescriptorControl(descriptor, &control, &revision)) return false;
  const SECURITY_INFORMATION protection = (control & SE_DACL_PROTECTED) != 0
                                              ? PROTECTED_DACL_SECURITY_INFORMATION
                                              : UNPROTECTED_DACL_SECURITY_INFORMATION;
  return ::SetSecurityInfo(to, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | protection, nullptr,
                           nullptr, dacl, nullptr) == ERROR_SUCCESS;
}

// Copies one stream's bytes; false when a read or write fails.
bool CopyBytes(HANDLE from, HANDLE to) {
  std::vector<char> buffer(std::size_t{64} << 10);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
      return false;
    if (got == 0) return true;
    DWORD put = 0;
    if (!::WriteFile(to, buffer.data(), got, &put, nullptr) || put != got) return false;
  }
}

// Copies the alternate data streams of `from` (":name:$DATA") onto the file `to`. False
// when one of them cannot be copied; a volume without streams has none.
bool CopyStreams(const fs::path& from, const fs::path& to) {
  WIN32_FIND_STREAM_DATA stream{};
  const HANDLE search = ::FindFirstStreamW(from.c_str(), FindStreamInfoStandard, &stream, 0);
  if (search == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_HANDLE_EOF;
  bool copied = true;
  do {
    const std::wstring_view name = stream.cStreamName;
    if (name == L"::$DATA") continue;  // the file's own content
    const std::wstring suffix(name.substr(0, name.rfind(L":$DATA")));
    const HANDLE source = ::CreateFileW((from.native() + suffix).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const HANDLE copy = ::CreateFileW((to.native() + suffix).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    copied = copied && source != INVALID_HANDLE_VALUE && copy != INVALID_HANDLE_VALUE &&
             CopyBytes(source, copy);
    if (source != INVALID_HANDLE_VALUE) ::CloseHandle(source);
    if (copy != INVALID_HANDLE_VALUE) ::CloseHandle(copy);
  } while (::FindNextStreamW(search, &stream));
  copied = copied && ::GetLastError() == ERROR_HANDLE_EOF;
  ::FindClose(search);
  return copied;
}

// mingw-w64 declares FileRenameInfoEx only under a version test that no _WIN32_WINNT
// passes; this is the system's value for it.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// Renames the open file `handle` over `target` in one step: with POSIX semantics where the
// system has them, so that programs that hold the old file open keep it and do not stop
// the replacement; else as MoveFileExW renames.
bool RenameOver(HANDLE handle, const fs::path& target) {
  const std::wstring& name = target.native();
  const std::size_t bytes = name.size() * sizeof(wchar_t);
  std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + bytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(bytes);
  std::memcpy(rename->FileName, name.data(), bytes);
  const auto size = static_cast<DWORD>(buffer.size());
  if (::SetFileInformationByHandle(handle, kFileRenameInfoEx, rename, size)) return true;
  const DWORD refused = ::GetLastError();
  if (refused != ERROR_INVALID_PARAMETER && refused != ERROR_NOT_SUPPORTED &&
      refused != ERROR_INVALID_FUNCTION) {
    return false;
  }
  // Older systems and file systems without POSIX semantics.
  rename->Flags = 0;
  rename->ReplaceIfExists = TRUE;
  return ::SetFileInformationByHandle(handle, FileRenameInfo, rename, size) != 0;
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

std::optional<FileHandle> FileHandle::OpenExistingForWriting(const std::filesystem::path& name,
                                                             std::error_code& error) {
  // Reading the attributes is needed for the identity check.
  const HANDLE handle = OpenFile(name, GENERIC_WRITE | FILE_READ_ATTRIBUTES, OPEN_EXISTING, error);
  if (handle != INVALID_HANDLE_VALUE) return FileHandle(Native(handle), true);
  // Windows tells a missing file from a missing folder, which is an error of its own.
  if (error.value() == ERROR_FILE_NOT_FOUND) error.clear();
  return std::nullopt;
}

bool FileHandle::NamesADevice(const std::filesystem::path& name) {
  // The system's own reading of the name, where a device comes out as \\.\NAME.
  std::wstring full(::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
  full.resize(
      ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
  return full.starts_with(L"\\\\.\\") &&
         ::CompareStringOrdinal(full.c_str(), -1, L"\\\\.\\NUL", -1, TRUE) != CSTR_EQUAL;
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

std::size_t FileHandle::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                               std::error_code& error) {
  // A read at an offset moves a synchronous handle's file pointer: it is put back.
  LARGE_INTEGER here{};
  if (!::SetFilePointerEx(Handle(native_), LARGE_INTEGER{}, &here, FILE_CURRENT)) {
    error = LastError();
    return 0;
  }
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const bool read = ::ReadFile(Handle(native_), buffer, ChunkSize(size), &got, &at) != 0;
  const DWORD readError = ::GetLastError();
  if (!::SetFilePointerEx(Handle(native_), here, nullptr, FILE_BEGIN)) {
    error = LastError();
    return 0;
  }
  if (!read && readError != ERROR_HANDLE_EOF) {
    error = {static_cast<int>(readError), WindowsCategory()};
    return 0;
  }
  error.clear();
  return read ? got : 0;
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

std::optional<ReplacementFile> ReplacementFile::Create(const fs::path& name,
                                                       const FileHandle* existing,
                                                       std::error_code& error) {
  fs::path target = fs::absolute(name, error);
  if (error) return std::nullopt;
  if (existing) {
    const HANDLE handle = Handle(existing->native_);
    if (::GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
      error = LastError();
      return std::nullopt;
    }
    // Windows refuses to open a read-only file for writing; wine lets root, and a rename
    // would then replace it.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      error = {ERROR_ACCESS_DENIED, WindowsCategory()};
      return std::nullopt;
    }
    if (information.nNumberOfLinks != 1) return std::nullopt;
    // The file that symbolic links and junctions lead to is replaced, and they stay.
    target = FinalPath(handle, error);
    if (error) return std::nullopt;
    if (!MayReplace(target)) return std::nullopt;
  }
  std::optional<ReplacementFile> file;
  const auto lock = PendingNewFiles::Lock();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    fs::path newName = NewNameBeside(target);
    // Hidden until it takes the destination's place, which it does through this handle.
    const HANDLE handle =
        ::CreateFileW(newName.c_str(), GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES | WRITE_DAC,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      file.emplace(ReplacementFile(FileHandle(Native(handle), true), target, newName,
                                   existing != nullptr,
                                   PendingNewFiles::Add(newName, existing != nullptr)));
      return file;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  error = LastError();
  // A folder that takes no new file while the destination may be written.
  if (existing && error.value() == ERROR_ACCESS_DENIED) error.clear();
  return std::nullopt;
}

void ReplacementFile::PutInPlace(std::error_code& error) {
  const auto lock = PendingNewFiles::Lock();
  const HANDLE handle = Handle(file_.native_);
  // What ReplaceFileW would carry over, taken from the old file as it is now.
  const HANDLE old = OpenToCopyFrom(target_);
  if (old != INVALID_HANDLE_VALUE) {
    const DWORD flags = VolumeFlags(old);
    notKept_.AccessList = (flags & FILE_PERSISTENT_ACLS) != 0 && !CopyAccessList(old, handle);
    ::CloseHandle(old);
    notKept_.Streams = (flags & FILE_NAMED_STREAMS) != 0 && !CopyStreams(target_, newName_);
  } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
    // An old file that cannot be read does not tell what it had.
    notKept_.AccessList = notKept_.Streams = true;
  }
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = AttributesFor(target_);
  if (!::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) ||
      !RenameOver(handle, target_)) {
    error = LastError();
    return;
  }
  placed_ = true;
  PendingNewFiles::Drop(entry_);
  active_ = false;
  // As MOVEFILE_WRITE_THROUGH does: the renamed file's metadata reaches the disk.
  if (!::FlushFileBuffers(handle)) {
    error = LastError();
    std::error_code ignored;
    file_.Close(ignored);
    return;
  }
  file_.Close(error);
}

void ReplacementFile::Discard() noexcept {
  if (!active_) return;
  active_ = false;
  std::error_code ignored;
  file_.Close(ignored);
  const auto lock = PendingNewFiles::Lock();
  ::DeleteFileW(entry_->Name.c_str());
  PendingNewFiles::Drop(entry_);
}
