#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <string>

#include "thinning/files/FileHandle.h"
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

// Gives the new file the old one's owner and group where the run may, then its permission
// bits (after the owner, which may clear some of them). False when the bits cannot be set.
bool TakeAttributes(int fd, const struct stat& old) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  if ((status.st_uid != old.st_uid || status.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Another owner is for root only; a group the user is in may still be kept.
    static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), old.st_gid));
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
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

std::optional<ReplacementFile> ReplacementFile::Create(const fs::path& name,
                                                       const FileHandle* existing,
                                                       std::error_code& error) {
  struct stat old {};
  if (existing) {
    if (::fstat(Fd(existing->native_), &old) != 0) {
      error = LastError();
      return std::nullopt;
    }
    if (!S_ISREG(old.st_mode) || old.st_nlink > 1) {
      error.clear();
      return std::nullopt;
    }
  }
  const fs::path target = FinalName(name, error);
  if (error) return std::nullopt;
  const fs::path folder = FolderOf(target);
  if (existing && !MayReplace(folder, old)) return std::nullopt;

  // Until it has its permissions the new file is the user's alone; a new destination gets
  // what the umask gives, as any new file.
  const mode_t mode = existing ? 0600 : 0666;
  fs::path newName = NewNameIn(folder, target);
  std::optional<ReplacementFile> file;
  {
    const auto lock = PendingNewFiles::Lock();
    // An unnamed file leaves nothing behind whatever stops the run; it gets its name only
    // once it is complete.
    int fd = AboveStandardStreams(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    const bool named = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
    if (named) fd = CreateNamed(folder, target, mode, newName);
    if (fd < 0) {
      error = LastError();
      // A folder that takes no new file while the destination may be written.
      if (existing && (errno == EACCES || errno == EPERM)) error.clear();
      return std::nullopt;
    }
    file.emplace(ReplacementFile(FileHandle(fd, true), target, newName,
                                 PendingNewFiles::Add(named ? newName : fs::path())));
  }
  error.clear();
  // Written in place, a destination whose permissions the new file cannot take keeps them.
  if (existing && !TakeAttributes(Fd(file->file_.native_), old)) return std::nullopt;
  return file;
}

void ReplacementFile::PutInPlace(std::error_code& error) {
  auto lock = PendingNewFiles::Lock();
  if (entry_->empty()) {
    // The unnamed file gets its hidden name, then takes the destination's.
    const std::string self = "/proc/self/fd/" + std::to_string(Fd(file_.native_));
    for (int attempt = 0;; ++attempt) {
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, newName_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        *entry_ = newName_;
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
  state_ = State::Placed;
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
  if (!entry_->empty()) ::unlink(entry_->c_str());
  PendingNewFiles::Drop(entry_);
  std::error_code ignored;
  file_.Close(ignored);
}
