// thinning/, the core: what the front ends use. The run (this file, RunWarnings.h) may
// include every room; the rooms sit on ThinningOptions.h and ThinningSummary.h, and those on
// thinning/encoding/, thinning/text/, thinning/files/, ThinningError.h and MessageLanguage.h.
// The whole run from a file or standard stream to another, step by step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "thinning/ThinningOptions.h"
#include "thinning/ThinningSummary.h"
#include "thinning/encoding/SourceEncoding.h"
#include "thinning/files/FileHandle.h"
#include "thinning/files/ReplacementFile.h"

// Thins the dictionary text file `source` into `destination` and tells what the run saw.
// The names are used exactly as given. Throws ThinningError, before the destination is
// touched, when the source cannot be read as a regular file, is in an encoding the run
// cannot thin (UTF-16, UTF-32, ISO-2022-JP, none of those it knows), or
// both names reach the same file (or the system cannot tell that they do not); later,
// when the destination cannot be created, a read or write fails or the source ends before
// the size it had at the start. A regular file as destination is written as a new file
// beside it that takes its place only when complete, so that a failure leaves it as it
// was; one that cannot be replaced (see ReplacementFile::Create) is written in place and
// is then left incomplete by a failure. On return the destination's data is on stable
// How the messages name a file.
using NameSpelling = std::string (*)(const std::filesystem::path& name);

// storage and in place. `nameOf` spells the names in its messages.
ThinningSummary RunThinning(const std::filesystem::path& source,
                            const std::filesystem::path& destination,
                            const ThinningOptions& options, NameSpelling nameOf = DisplayName);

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
// is touched (nothing decided yet for a stream that has shown only ASCII), and the size of
// a source that is a regular file, taken before it was read.
struct SourceStart {
  std::string FirstBlock;
  std::optional<EncodingDecision> Encoding;
  bool SourceEnded = false;  // a read gave nothing: the source is not read again
  std::optional<std::uint64_t> Size;
};
// Reads the start and decides the encoding as `choice` asks, reading on through a regular
// file that has shown only ASCII; refuses a source in an encoding the run cannot thin.
SourceStart ReadSourceStart(NamedFile& source, EncodingChoice choice);

// The destination as the run writes it: a new file that takes its place once complete, or
// the destination itself (a stream, or a file that cannot be replaced), emptied.
struct DestinationFile {
  std::string DisplayName;
  std::optional<FileHandle> InPlace;
  std::optional<ReplacementFile> Replacement;
  // While a destination written in place is not complete.
  std::optional<InPlaceWriting> Writing;

  FileHandle& Handle() { return Replacement ? Replacement->File() : *InPlace; }
};

// Refuses a destination that is the same regular file as `source`, or a device where a file
// is meant (NamesADevice), then starts its new file, or empties it when it is written in
// place.
DestinationFile OpenDestination(const std::filesystem::path& name, NameSpelling nameOf,
                                const NamedFile& source);
// Refuses a closed standard output or one that is the same regular file as `source`.
DestinationFile StandardOutputDestination(const NamedFile& source);
// Streams `source`, whose start has been read, into `destination`, writes it through to
// stable storage and puts it in place (closes it). Whatever fails or is thrown on the way,
// a new file is removed, so that the destination is left as it was, and the message says
// so (for a destination written in place, that it is incomplete).
ThinningSummary ThinFiles(NamedFile& source, const SourceStart& start, DestinationFile& destination,
                          const ThinningOptions& options);
