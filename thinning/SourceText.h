#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "SourceEncoding.h"
#include "ThinStream.h"

// The first kFirstBlockSize bytes of `source` (all of it when it is shorter), read before
// anything is written, so that the encoding can be decided from them.
std::string ReadFirstBlock(ByteSource& source);

// Thins a source whose first block has been read and whose encoding, one the run can
// thin, has been decided: a UTF-8 mark is written once at the start of the sink, and the
// text after it (the rest of the first block, then what `rest` still gives) is thinned in
// the encoding's format. `sourceSize`, the size of a source that is a regular file, lets a
// big one be thinned on several cores (ThinSourceOfSize).
ThinningSummary ThinText(const std::string& firstBlock, ByteSource& rest, ByteSink& sink,
                         const EncodingDecision& encoding, const ThinningOptions& options,
                         std::size_t blockSize = kDefaultBlockSize,
                         std::optional<std::uint64_t> sourceSize = std::nullopt);
