#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "thinning/files/FileHandle.h"
#include "thinning/files/PosixAccessList.h"
#include "thinning/files/ReplacementFile.h"
#include "thinning/files/ReplacementName.h"

namespace {

int Fd(std::intptr_t native) { return static_cast<int>(native); }

std::error_code LastError() { return {errno, std::system_category()}; }

// A file opened while a standard stream is closed would take its number, and then pass for
// that stream: the run's own files stay above them.
int AboveStandardStreams(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return moved;
}

// Opens `name` without waiting on it, then makes its reads and writes wait as usual.
int OpenWithoutWaiting(const std::filesystem::path& name, int flags) {
  const int fd = AboveStandardStreams(::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
  if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

// What keeps a standard stream from being read or written: closed (EBADF), a directory.
std::error_code StandardStreamFault(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return LastError();
  if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  return {};
}

// The status of a regular file; none for other kinds of file.
std::optional<struct stat> RegularFileStatus(int fd, std::error_code& error) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    error = LastError();
    return std::nullopt;
  }
  error.clear();
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return status;
}

namespace fs = std::filesystem;

// The file that `name` leads to when symbolic links are followed: the one to replace, so
// that the links stay. A link to nothing leads to the name of the file to create.
fs::path FinalName(const fs::path& name, std::error_code& error) {
  fs::path final = name;
  // As many links as the system itself follows (MAXSYMLINKS).
  for (int hop = 0; hop < 40; ++hop) {
    const fs::file_status status = fs::symlink_status(final, error);
    if (status.type() == fs::file_type::not_found) error.clear();
    if (error || !fs::is_symlink(status)) return final;
    const fs::path target = fs::read_symlink(final, error);
    if (error) return final;
    final = target.is_absolute() ? target : final.parent_path() / target;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return final;
}

fs::path FolderOf(const fs::path& name) {
  return name.has_parent_path() ? name.parent_path() : fs::path(".");
}

// A hidden name for the new file in `folder`, other for each call.
fs::path NewNameIn(const fs::path& folder, const fs::path& target) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  std::random_device random;
  return folder /
         ReplacementName(target, limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX, random());
}

// How often a random name is drawn again when another file has it.
constexpr int kNameAttempts = 100;

// Creates the new file under a hidden name, for a file system without unnamed files.
int CreateNamed(const fs::path& folder, const fs::path& target, mode_t mode, fs::path& newName) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    newName = NewNameIn(folder, target);
    const int fd = AboveStandardStreams(
        ::open(newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Whether the run may put a new file in the place of `old` in `folder`: in a folder with
// the sticky bit (such as /tmp) only the owner of the file or folder may.
bool MayReplace(const fs::path& folder, const struct stat& old) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || (status.st_mode & S_ISVTX) == 0) return true;
  const uid_t self = ::geteuid();
  return self == 0 || old.st_uid == self || status.st_uid == self;
}

// The access ACL, kept as an extended attribute; the user's own attributes are "user.*".
// Those of the other namespaces are the system's (security labels its policy gives every
// new file, attributes only root may see) and are not copied, as cp -p does not.
constexpr char kAccessList[] = "system.posix_acl_access";

bool IsKeptAttribute(const std::string& name) {
  return name == kAccessList || name.starts_with("user.");
}

// What a list or value call of the extended-attribute family gives into a buffer that it
// tells the size of, asked again while another program makes it grow. False, with errno,
// when the call fails.
template <class Call>
bool ReadGrowing(Call call, std::string& bytes) {
  for (;;) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    if (size == 0) return true;
    const ssize_t got = call(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// The kept extended attributes of `fd` by name and value; `lost` is set for those that
// cannot be read. A file system without extended attributes has none to keep.
std::vector<std::pair<std::string, std::string>> KeptAttributes(int fd, bool& lost) {
  std::vector<std::pair<std::string, std::string>> kept;
  std::string names;
  if (!ReadGrowing([&](char* list, std::size_t size) { return ::flistxattr(fd, list, size); },
                   names)) {
    lost = errno != ENOTSUP;
    return kept;
  }
  for (std::size_t at = 0; at < names.size();) {
    std::string name = names.c_str() + at;
    at += name.size() + 1;
    if (!IsKeptAttribute(name)) continue;
    std::string value;
    if (ReadGrowing([&](char* bytes,
                        std::size_t size) { return ::fgetxattr(fd, name.c_str(), bytes, size); },
                    value)) {
      kept.emplace_back(std::move(name), std::move(value));
    } else if (errno != ENODATA) {  // removed meanwhile: nothing to keep
      lost = true;
    }
  }
  return kept;
}

// Gives the new file `fd` what the old file `oldFd` has: its owner and group where the run
// may set them, then its permission bits, access ACL and the user's extended attributes.
// What cannot be given is narrowed instead: without the old group, the group gets no more
// than others had; without the ACL, the group no more than its own entry granted.
AttributesNotKept TakeAttributes(int fd, int oldFd, const struct stat& old) {
  AttributesNotKept lost;
  struct stat status {};
  bool ownerKept = false;
  bool groupKept = false;
  if (::fstat(fd, &status) == 0) {
    ownerKept = status.st_uid == old.st_uid;
    groupKept = status.st_gid == old.st_gid;
  }
  if (!ownerKept || !groupKept) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
      ownerKept = groupKept = true;
    } else if (!groupKept && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) {
      // Another owner is for root only; a group the user is in may still be kept.
      groupKept = true;
    }
  }
  lost.Owner = !ownerKept || !groupKept;

  mode_t mode = old.st_mode & 07777;
  // Set-ID bits are for the owner and group the old file had.
  if (!ownerKept) mode &= ~S_ISUID;
  if (!groupKept) mode &= ~(S_ISGID | (S_IRWXG & ~((mode & S_IRWXO) << 3)));
  const auto attributes = KeptAttributes(oldFd, lost.ExtendedAttributes);
  for (const auto& [name, value] : attributes) {
    if (name == kAccessList) mode &= ~(S_IRWXG & ~GroupBitsWithoutAccessList(value));
  }
  lost.PermissionBits = ::fchmod(fd, mode) != 0;
  // The ACL, after the mode, sets the group bits back to its mask.
  for (const auto& [name, value] : attributes) {
    const bool accessList = name == kAccessList;
    // Without the old group, the ACL's group entry would be the new group's.
    const bool set = (!accessList || groupKept) &&
                     ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0;
    if (!set) (accessList ? lost.AccessList : lost.ExtendedAttributes) = true;
  }
  return lost;
}

void SyncFolder(const fs::path& folder, std::error_code& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = LastError();
    return;
  }
  while (::fsync(fd) != 0) {
    if (errno != EINTR) {
      error = LastError();
      break;
    }
  }
  ::close(fd);
}

}  // namespace

std::string DisplayName(const std::filesystem::path& name) { return name.native(); }

FileHandle::FileHandle(std::intptr_t native, bool owned) : native_(native), owned_(owned) {}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(other.native_), owned_(other.owned_), unflushedBytes_(other.unflushedBytes_) {
  other.native_ = -1;
  other.owned_ = false;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (owned_) ::close(Fd(native_));
    native_ = other.native_;
    owned_ = other.owned_;
    unflushedBytes_ = other.unflushedBytes_;
    other.native_ = -1;
    other.owned_ = false;
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (owned_) ::close(Fd(native_));
}

FileHandle FileHandle::OpenForReading(const std::filesystem::path& name, std::error_code& error) {
  // Opening a FIFO must not wait for a writer; it is refused afterwards.
  const int fd = OpenWithoutWaiting(name, O_RDONLY);
  if (fd < 0) {
    error = LastError();
    return FileHandle(-1, false);
  }
  FileHandle handle(fd, true);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    error = LastError();
  } else if (S_ISDIR(status.st_mode)) {
    error = std::make_error_code(std::errc::is_a_directory);
  } else {
    error.clear();
  }
  return handle;
}

std::optional<FileHandle> FileHandle::OpenExistingForWriting(const std::filesystem::path& name,
                                                             std::error_code& error) {
  // Opening a FIFO that no one reads fails with ENXIO instead of waiting for a reader.
  const int fd = OpenWithoutWaiting(name, O_WRONLY);
  if (fd >= 0) {
    error.clear();
    return FileHandle(fd, true);
  }
  error = LastError();
  // A missing folder is the error of the new file's creation.
  if (errno == ENOENT) error.clear();
  return std::nullopt;
}

bool FileHandle::NamesADevice(const std::filesystem::path& /*name*/) { return false; }

FileHandle FileHandle::StandardInput(std::error_code& error) {
  error = StandardStreamFault(STDIN_FILENO);
  return FileHandle(STDIN_FILENO, false);
}

FileHandle FileHandle::StandardOutput(std::error_code& error) {
  error = StandardStreamFault(STDOUT_FILENO);
  return FileHandle(STDOUT_FILENO, false);
}

std::optional<FileIdentity> FileHandle::RegularFileIdentity(std::error_code& error) const {
  const auto status = RegularFileStatus(Fd(native_), error);
  if (!status) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status->st_dev),
                      static_cast<std::uint64_t>(status->st_ino)};
}

std::optional<std::uint64_t> FileHandle::RegularFileSize(std::error_code& error) const {
  const auto status = RegularFileStatus(Fd(native_), error);
  if (!status) return std::nullopt;
  return static_cast<std::uint64_t>(status->st_size);
}

void FileHandle::Truncate(std::error_code& error) {
  const auto identity = RegularFileIdentity(error);
  if (!error && identity && ::ftruncate(Fd(native_), 0) != 0) error = LastError();
}

namespace {

// What a read call gave, tried again when a signal broke it off.
template <class ReadCall>
std::size_t ReadRetrying(ReadCall read, std::error_code& error) {
  for (;;) {
    const ssize_t got = read();
    if (got >= 0) {
      error.clear();
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      error = LastError();
      return 0;
    }
  }
}

}  // namespace

std::size_t FileHandle::Read(char* buffer, std::size_t size, std::error_code& error) {
  return ReadRetrying([&] { return ::read(Fd(native_), buffer, size); }, error);
}

std::size_t FileHandle::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                               std::error_code& error) {
  return ReadRetrying(
      [&] { return ::pread(Fd(native_), buffer, size, static_cast<off_t>(offset)); }, error);
}

void FileHandle::WriteAll(const char* data, std::size_t size, std::error_code& error) {
  error.clear();
  while (size > 0) {
    const ssize_t put = ::write(Fd(native_), data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      error = LastError();
      return;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
    unflushedBytes_ += static_cast<std::uint64_t>(put);
  }
#ifdef SYNC_FILE_RANGE_WRITE
  // Starts writing what has piled up back to disk while the run goes on, so that the
  // write-through at the end has little left to wait for. Only a hint: a pipe or device
  // refuses it, and Flush still decides.
  if (unflushedBytes_ >= kWriteBackStart) {
    ::sync_file_range(Fd(native_), 0, 0, SYNC_FILE_RANGE_WRITE);
    unflushedBytes_ = 0;
  }
#endif
}

void FileHandle::Flush(std::error_code& error) {
  const auto identity = RegularFileIdentity(error);
  if (error || !identity) return;
  while (::fsync(Fd(native_)) != 0) {
    if (errno != EINTR) {
      error = LastError();
      return;
    }
  }
}

void FileHandle::Close(std::error_code& error) {
  error.clear();
  if (owned_ && ::close(Fd(native_)) != 0) error = LastError();
  native_ = -1;
  owned_ = false;
}

namespace {

// Whether `fd` can be given a name once it is complete: an unnamed file is linked through
// its number in /proc, which a chroot or a small container may not have.
bool LinkableByNumber(int fd) {
  struct stat file {};
  struct stat byNumber {};
  return ::fstat(fd, &file) == 0 &&
         ::stat(("/proc/self/fd/" + std::to_string(fd)).c_str(), &byNumber) == 0 &&
         file.st_dev == byNumber.st_dev && file.st_ino == byNumber.st_ino;
}

// An unnamed file in `folder`, which leaves nothing behind whatever stops the run: -1,
// with `named` set, where the file system has none or it could not be named later.
int CreateUnnamed(const fs::path& folder, mode_t mode, bool& named) {
  const int fd =
      AboveStandardStreams(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (fd < 0) {
    named = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
    return fd;
  }
  named = !LinkableByNumber(fd);
  if (!named) return fd;
  ::close(fd);
  return -1;
}

// Whether `target`, the name a destination's links lead to, names the file `old` that was
// opened: a link followed by its text may lead elsewhere, or nowhere (/proc/self/fd/N of a
// file that was deleted reads "NAME (deleted)").
bool NamesTheFile(const fs::path& target, const struct stat& old) {
  struct stat named {};
  return ::stat(target.c_str(), &named) == 0 && named.st_dev == old.st_dev &&
         named.st_ino == old.st_ino;
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::Create(const fs::path& name,
                                                       const FileHandle* existing,
                                                       std::error_code& error) {
  struct stat old {};
  if (existing) {
    if (::fstat(Fd(existing->native_), &old) != 0) {
      error = LastError();
      return std::nullopt;
    }
    if (!S_ISREG(old.st_mode) || old.st_nlink != 1) {
      error.clear();
      return std::nullopt;
    }
  }
  const fs::path target = FinalName(name, error);
  if (error) return std::nullopt;
  const fs::path folder = FolderOf(target);
  if (existing && (!NamesTheFile(target, old) || !MayReplace(folder, old))) return std::nullopt;

  // Until it has its permissions the new file is the user's alone; a new destination gets
  // what the umask gives, as any new file.
  const mode_t mode = existing ? 0600 : 0666;
  fs::path newName = NewNameIn(folder, target);
  std::optional<ReplacementFile> file;
  {
    const auto lock = PendingNewFiles::Lock();
    bool named = false;
    int fd = CreateUnnamed(folder, mode, named);
    if (named) fd = CreateNamed(folder, target, mode, newName);
    if (fd < 0) {
      error = LastError();
      // A folder that takes no new file while the destination may be written.
      if (existing && (errno == EACCES || errno == EPERM)) error.clear();
      return std::nullopt;
    }
    file.emplace(
        ReplacementFile(FileHandle(fd, true), target, newName, existing != nullptr,
                        PendingNewFiles::Add(named ? newName : fs::path(), existing != nullptr)));
  }
  error.clear();
  if (existing) {
    file->notKept_ = TakeAttributes(Fd(file->file_.native_), Fd(existing->native_), old);
  }
  return file;
}

void ReplacementFile::PutInPlace(std::error_code& error) {
  auto lock = PendingNewFiles::Lock();
  if (entry_->Name.empty()) {
    // The unnamed file gets its hidden name, then takes the destination's.
    const std::string self = "/proc/self/fd/" + std::to_string(Fd(file_.native_));
    for (int attempt = 0;; ++attempt) {
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, newName_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        entry_->Name = newName_;
        break;
      }
      if (errno != EEXIST || attempt + 1 == kNameAttempts) {
        error = LastError();
        return;
      }
      newName_ = NewNameIn(FolderOf(target_), target_);
    }
  }
  file_.Close(error);
  if (error) return;
  if (::rename(newName_.c_str(), target_.c_str()) != 0) {
    error = LastError();
    return;
  }
  placed_ = true;
  PendingNewFiles::Drop(entry_);
  active_ = false;
  lock.unlock();
  // The new name is on disk only once its folder is.
  SyncFolder(FolderOf(target_), error);
}

void ReplacementFile::Discard() noexcept {
  if (!active_) return;
  active_ = false;
  const auto lock = PendingNewFiles::Lock();
  if (!entry_->Name.empty()) ::unlink(entry_->Name.c_str());
  PendingNewFiles::Drop(entry_);
  std::error_code ignored;
  file_.Close(ignored);
}
