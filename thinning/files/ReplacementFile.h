// The new file that replaces a destination, put in its place in one step once complete.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

#include "thinning/files/AttributesNotKept.h"
#include "thinning/files/FileHandle.h"
#include "thinning/files/PendingNewFiles.h"

// A new file beside a destination that takes the destination's place in one step once it
// is complete: until then the old destination stays as it was, byte for byte, and its name
// always leads to a whole file, the old or the new. Unless it was put in place, the new
// file is removed when this goes; a front end that is stopped removes it with
// StopReplacements (PendingNewFiles.h).
class ReplacementFile {
 public:
  // Creates the new file for the destination `name`, or for the file that symbolic links
  // from there lead to, so that the links stay. `existing` is the destination opened for
  // writing, when there is one: the new file takes what it has (its owner and group, where
  // the run may set them, its permissions and access list, the user's extended attributes;
  // on Windows its attributes, security descriptor and alternate streams), and where some
  // of it cannot be taken, grants no more than the old file did (NotKept). None, without
  // an error, when the destination is to be written in place (never when there is no
  // `existing`): it is not a regular file, has more or fewer than one name (a file that
  // was deleted while open, reached as /proc/self/fd/N), is not the file its name leads
  // to, or may be written but not replaced (its folder takes no new file, or keeps this
  // one from being replaced).
  static std::optional<ReplacementFile> Create(const std::filesystem::path& name,
                                               const FileHandle* existing, std::error_code& error);

  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  FileHandle& File() { return file_; }
  // Whether there was a destination to replace, or the new file is to be a new destination.
  bool ReplacesAFile() const { return replaces_; }
  const AttributesNotKept& NotKept() const { return notKept_; }
  // Whether the new file has taken the destination's place.
  bool Placed() const { return placed_; }
  // Closes the new file, which the caller has written through to disk, puts it in place of
  // the destination in one step and makes that step durable. On an error before that
  // step, the destination is as it was.
  void PutInPlace(std::error_code& error);

 private:
  ReplacementFile(FileHandle file, std::filesystem::path target, std::filesystem::path newName,
                  bool replaces, PendingNewFiles::Entry entry);
  // Removes the new file, unless it has taken the destination's place.
  void Discard() noexcept;
  FileHandle file_;
  std::filesystem::path target_;
  std::filesystem::path newName_;
  bool replaces_;
  PendingNewFiles::Entry entry_;
  AttributesNotKept notKept_;
  bool active_ = true;  // false once moved from
  bool placed_ = false;
};
