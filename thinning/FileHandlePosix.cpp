#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileHandle.h"

namespace {

int Fd(std::intptr_t native) { return static_cast<int>(native); }

std::error_code LastError() { return {errno, std::system_category()}; }

}  // namespace

FileHandle::FileHandle(std::intptr_t native, bool owned) : native_(native), owned_(owned) {}

FileHandle::FileHandle(FileHandle&& other) noexcept : native_(other.native_), owned_(other.owned_) {
  other.native_ = -1;
  other.owned_ = false;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (owned_) ::close(Fd(native_));
    native_ = other.native_;
    owned_ = other.owned_;
    other.native_ = -1;
    other.owned_ = false;
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (owned_) ::close(Fd(native_));
}

FileHandle FileHandle::OpenForReading(const std::filesystem::path& name, std::error_code& error) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused afterwards.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = LastError();
    return FileHandle(-1, false);
  }
  FileHandle handle(fd, true);
  struct stat status {};
  const bool ready =
      ::fstat(fd, &status) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  if (!ready) {
    error = LastError();
  } else if (S_ISDIR(status.st_mode)) {
    error = std::make_error_code(std::errc::is_a_directory);
  } else {
    error.clear();
  }
  return handle;
}

FileHandle FileHandle::OpenForWriting(const std::filesystem::path& name, std::error_code& error) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = LastError();
    return FileHandle(-1, false);
  }
  error.clear();
  return FileHandle(fd, true);
}

FileHandle FileHandle::StandardInput() { return FileHandle(STDIN_FILENO, false); }

FileHandle FileHandle::StandardOutput() { return FileHandle(STDOUT_FILENO, false); }

std::optional<FileIdentity> FileHandle::RegularFileIdentity(std::error_code& error) const {
  struct stat status {};
  if (::fstat(Fd(native_), &status) != 0) {
    error = LastError();
    return std::nullopt;
  }
  error.clear();
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<std::uint64_t> FileHandle::RegularFileSize(std::error_code& error) const {
  struct stat status {};
  if (::fstat(Fd(native_), &status) != 0) {
    error = LastError();
    return std::nullopt;
  }
  error.clear();
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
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
  }
}

void FileHandle::Close(std::error_code& error) {
  error.clear();
  if (owned_ && ::close(Fd(native_)) != 0) error = LastError();
  native_ = -1;
  owned_ = false;
}
