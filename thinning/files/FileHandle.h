// thinning/files/, the files by platform; may include ThinningError.h and MessageLanguage.h.
// Open files by platform: the handles the run reads and writes, and which file they reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// Which file a handle reaches, whatever name or link led to it. Some handles tell the file
// but not the volume it is on (standard streams under wine).
struct FileIdentity {
  std::optional<std::uint64_t> Device;
  std::uint64_t File = 0;
};

// The UTF-8 text that messages show for `name`: its bytes as they are on POSIX; on Windows
// its UTF-16 converted, an unpaired surrogate (which NTFS allows) shown as U+FFFD.
std::string DisplayName(const std::filesystem::path& name);

// An open file of the operating system, closed when the handle goes. This and its one
// source file per platform are the only places the thinning code calls the system.
// Failures come back as error codes; the caller words the message.
class FileHandle {
 public:
  // Opens an existing file for reading without waiting on it (a FIFO would block).
  static FileHandle OpenForReading(const std::filesystem::path& name, std::error_code& error);
  // Opens an existing file for writing without emptying it yet; none, without an error,
  // when there is no file by that name in its folder. A FIFO that no one reads is refused
  // at once (no_such_device_or_address) instead of waited on.
  static std::optional<FileHandle> OpenExistingForWriting(const std::filesystem::path& name,
                                                          std::error_code& error);
  // Whether the system takes `name` for a device other than the null device, where a file
  // is meant: on Windows AUX, CON, COM1, a pipe and, on the versions that still do, aux.txt.
  // Never on POSIX, where FIFOs and devices are written as streams.
  static bool NamesADevice(const std::filesystem::path& name);
  // The standard streams; a closed one or a directory comes back as an error.
  static FileHandle StandardInput(std::error_code& error);
  static FileHandle StandardOutput(std::error_code& error);

  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  // The identity of a regular file; none for pipes, terminals and devices. An error when
  // the handle is a file on disk whose identity the system does not tell.
  std::optional<FileIdentity> RegularFileIdentity(std::error_code& error) const;
  // The size in bytes of a regular file; none for other kinds of file.
  std::optional<std::uint64_t> RegularFileSize(std::error_code& error) const;
  // Empties a regular file; does nothing to other kinds of file.
  void Truncate(std::error_code& error);
  // Returns the number of bytes read, 0 at the end of the file.
  std::size_t Read(char* buffer, std::size_t size, std::error_code& error);
  // Reads a regular file at `offset`, leaving the place the next Read starts from as it
  // was; 0 at the end of the file.
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size, std::error_code& error);
  void WriteAll(const char* data, std::size_t size, std::error_code& error);
  // Writes a regular file's data through to stable storage; does nothing to other kinds of
  // file (pipes, terminals, devices).
  void Flush(std::error_code& error);
  // Closes the handle, reporting what the system says of the last writes.
  void Close(std::error_code& error);

 private:
  friend class ReplacementFile;
  explicit FileHandle(std::intptr_t native, bool owned);
  // How much is written before the system is asked to start writing it back to disk.
  static constexpr std::uint64_t kWriteBackStart = std::uint64_t{8} << 20;
  std::intptr_t native_;
  bool owned_;
  std::uint64_t unflushedBytes_ = 0;
};
