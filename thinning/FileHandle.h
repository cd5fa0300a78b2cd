#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

// Which file a handle reaches, whatever name or link led to it.
struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t File = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// An open file of the operating system, closed when the handle goes. This and its one
// source file per platform are the only places the thinning code calls the system.
// Failures come back as error codes; the caller words the message.
class FileHandle {
 public:
  // Opens an existing file for reading without waiting on it (a FIFO would block).
  static FileHandle OpenForReading(const std::filesystem::path& name, std::error_code& error);
  // Opens a file for writing, creating it if needed, without emptying it yet.
  static FileHandle OpenForWriting(const std::filesystem::path& name, std::error_code& error);
  static FileHandle StandardInput();
  static FileHandle StandardOutput();

  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  // The identity of a regular file; none for pipes, terminals and devices.
  std::optional<FileIdentity> RegularFileIdentity(std::error_code& error) const;
  // The size in bytes of a regular file; none for other kinds of file.
  std::optional<std::uint64_t> RegularFileSize(std::error_code& error) const;
  // Empties a regular file; does nothing to other kinds of file.
  void Truncate(std::error_code& error);
  // Returns the number of bytes read, 0 at the end of the file.
  std::size_t Read(char* buffer, std::size_t size, std::error_code& error);
  void WriteAll(const char* data, std::size_t size, std::error_code& error);
  // Closes the handle, reporting what the system says of the last writes.
  void Close(std::error_code& error);

 private:
  explicit FileHandle(std::intptr_t native, bool owned);
  std::intptr_t native_;
  bool owned_;
};
