// The start of a source, read and decided on before the destination is touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "thinning/encoding/SourceEncoding.h"
#include "thinning/stream/ThinStream.h"

// The start of a source, read before anything is written.
struct StartBytes {
  std::string Bytes;
  // Whether the text ends within them: at a 0x1A, after which nothing is text, or at the
  // source's end.
  bool TextEnded = false;
  // Whether a read gave nothing: a pipe or terminal is not read again after that.
  bool SourceEnded = false;
};

// Reads the first kFirstBlockSize bytes of `source`, and when a byte that tells one
// encoding from another lies in them, on up to kDecisionWindow bytes after it; never past
// a 0x1A, nor on after a read that gave nothing, which is the end of a pipe or terminal.
StartBytes ReadStartBytes(ByteSource& source);

// Thins a source whose start has been read: in the encoding decided for it, one the run
// can thin, or, when nothing is decided yet (a stream that has shown only ASCII), in the
// one a DecidingSource finds as it reads on (`sourceName` names the source in its
// refusals). A UTF-8 mark is written once at the start of the sink, and the text after it
// (the rest of the start, then what `rest` still gives) is thinned in the encoding's
// format. `sourceSize`, the size of a source that is a regular file, lets a big one be
// thinned on several cores (ThinSourceOfSize).
ThinningSummary ThinText(const std::string& start, ByteSource& rest, ByteSink& sink,
                         const std::optional<EncodingDecision>& encoding,
                         const ThinningOptions& options, const std::string& sourceName,
                         std::size_t blockSize = kDefaultBlockSize,
                         std::optional<std::uint64_t> sourceSize = std::nullopt);
