#pragma once

#include <filesystem>
#include <string>

#include "FileHandle.h"
#include "ThinningOptions.h"

// Thins the dictionary text file `source` into `destination`. The names are used exactly
// as given. Throws ThinningError, before the destination is touched, when the source
// cannot be read as a regular file or both names reach the same file (or the system cannot
// tell that they do not); later, when the destination cannot be created or a read or write
// fails (the destination is then left incomplete, as written so far). On return the
// destination's data is on stable storage.
void RunThinning(const std::filesystem::path& source, const std::filesystem::path& destination,
                 const ThinningOptions& options);

// An open file together with the name its messages use.
struct NamedFile {
  FileHandle Handle;
  std::string DisplayName;
};

// The steps of RunThinning, for front ends that also read and write standard streams and
// show names their own way; `displayName` is how the messages name the file.
NamedFile OpenSource(const std::filesystem::path& name, const std::string& displayName);
// Refuses a closed standard input or a directory.
NamedFile StandardInputSource();
// Refuses a destination that is the same regular file as `source`, then empties it.
NamedFile OpenDestination(const std::filesystem::path& name, const std::string& displayName,
                          const NamedFile& source);
// Refuses a closed standard output or one that is the same regular file as `source`.
NamedFile StandardOutputDestination(const NamedFile& source);
// Streams `source` into `destination`, writes it through to stable storage and closes it.
void ThinFiles(NamedFile& source, NamedFile& destination, const ThinningOptions& options);
