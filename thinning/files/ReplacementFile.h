// The new file that replaces a destination, put in its place in one step once complete.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

#include "thinning/files/FileHandle.h"
#include "thinning/files/PendingNewFiles.h"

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
