#include "thinning/files/ReplacementFile.h"

#include <utility>

// What the platforms share of a replacement; the steps that reach the file system are in
// the platform's FileHandle source.

ReplacementFile::ReplacementFile(FileHandle file, std::filesystem::path target,
                                 std::filesystem::path newName, bool replaces,
                                 PendingNewFiles::Entry entry)
    : file_(std::move(file)),
      target_(std::move(target)),
      newName_(std::move(newName)),
      replaces_(replaces),
      entry_(entry) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : file_(std::move(other.file_)),
      target_(std::move(other.target_)),
      newName_(std::move(other.newName_)),
      replaces_(other.replaces_),
      entry_(other.entry_),
      notKept_(other.notKept_),
      active_(std::exchange(other.active_, false)),
      placed_(other.placed_) {}

ReplacementFile::~ReplacementFile() { Discard(); }
