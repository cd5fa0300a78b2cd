// Open files by platform: the handles the run reads and writes, which file they reach, and the new
// file that replaces a destination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "thinning/files/PendingNewFiles.h"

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

// A new file beside a destination that takes the destination's place in one step once it
// is complete: until then the old destination stays as it was, byte for byte. Unless it
// was put in place, the new file is removed when this goes; a front end that is stopped
// removes it with StopReplacements (PendingNewFiles.h).
class ReplacementFile {
 public:
  // Creates the new file for the destination `name`, or for the file that symbolic links
  // from there lead to, so that the links stay. `existing` is the destination opened for
  // writing, when there is one: the new file gets its permission bits (and owner and group,
  // where the run may set them). None, without an error, when the destination is to be
  // written in place (never when there is no `existing`): it is not a regular file, has
  // more than one hard link, or may be written but not replaced (its folder takes no new
  // file, or keeps this one from being replaced).
  static std::optional<ReplacementFile> Create(const std::filesystem::path& name,
                                               const FileHandle* existing, std::error_code& error);

  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  enum class State {
    Pending,   // the destination is as it was
    Placed,    // the new file has taken its place
    LeftAside  // the system removed the destination but could not put the new file there
  };

  FileHandle& File() { return file_; }
  // The new file's name (the one it is to get, while it has none yet).
  const std::filesystem::path& NewName() const { return newName_; }
  State Progress() const { return state_; }
  // Closes the new file, which the caller has written through to disk, puts it in place of
  // the destination in one step and makes that step durable. On an error, Progress() tells
  // where the destination stands.
  void PutInPlace(std::error_code& error);

 private:
  ReplacementFile(FileHandle file, std::filesystem::path target, std::filesystem::path newName,
                  PendingNewFiles::Entry entry);
  // Removes the new file, unless it has taken the destination's place or is all that is left.
  void Discard() noexcept;
  FileHandle file_;
  std::filesystem::path target_;
  std::filesystem::path newName_;
  PendingNewFiles::Entry entry_;
  bool active_ = true;  // false once moved from
  State state_ = State::Pending;
};
