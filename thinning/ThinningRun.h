#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "FileHandle.h"
#include "ThinningOptions.h"
#include "ThinningSummary.h"
#include "thinning/encoding/SourceEncoding.h"

// Thins the dictionary text file `source` into `destination` and tells what the run saw.
// The names are used exactly as given. Throws ThinningError, before the destination is
// touched, when the source cannot be read as a regular file, is in an encoding the run
// cannot thin (UTF-16, UTF-32, ISO-2022-JP, none of those it knows), or
// both names reach the same file (or the system cannot tell that they do not); later,
// when the destination cannot be created or a read or write fails (the destination is
// then left incomplete, as written so far). On return the destination's data is on stable
// storage.
ThinningSummary RunThinning(const std::filesystem::path& source,
                            const std::filesystem::path& destination,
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

// The start of the source and the encoding decided for it, known before the destination
// is touched; nothing decided yet for a stream that has shown only ASCII.
struct SourceStart {
  std::string FirstBlock;
  std::optional<EncodingDecision> Encoding;
  bool SourceEnded = false;  // a read gave nothing: the source is not read again
};
// Reads the start and decides the encoding as `choice` asks, reading on through a regular
// file that has shown only ASCII; refuses a source in an encoding the run cannot thin.
SourceStart ReadSourceStart(NamedFile& source, EncodingChoice choice);

// Refuses a destination that is the same regular file as `source`, then empties it.
NamedFile OpenDestination(const std::filesystem::path& name, const std::string& displayName,
                          const NamedFile& source);
// Refuses a closed standard output or one that is the same regular file as `source`.
NamedFile StandardOutputDestination(const NamedFile& source);
// Streams `source`, whose start has been read, into `destination`, writes it through to
// stable storage and closes it.
ThinningSummary ThinFiles(NamedFile& source, const SourceStart& start, NamedFile& destination,
                          const ThinningOptions& options);
