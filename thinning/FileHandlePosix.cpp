#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileHandle.h"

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

FileHandle FileHandle::OpenForWriting(const std::filesystem::path& name, std::error_code& error) {
  // Opening a FIFO that no one reads fails with ENXIO instead of waiting for a reader.
  const int fd = OpenWithoutWaiting(name, O_WRONLY | O_CREAT);
  if (fd < 0) {
    error = LastError();
    return FileHandle(-1, false);
  }
  error.clear();
  return FileHandle(fd, true);
}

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

std::size_t FileHandle::Read(char* buffer, std::size_t size, std::error_code& error) {
  for (;;) {
    const ssize_t got = ::read(Fd(native_), buffer, size);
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

std::size_t FileHandle::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                               std::error_code& error) {
  for (;;) {
    const ssize_t got = ::pread(Fd(native_), buffer, size, static_cast<off_t>(offset));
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
