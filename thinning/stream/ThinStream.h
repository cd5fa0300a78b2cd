// thinning/stream/, the one-thread and the threaded run; may include thinning/rules/ and what
// it may.
// The one-pass streaming run of a source into a sink.
#pragma once

#include <cstddef>
#include <span>

#include "thinning/ThinningOptions.h"
#include "thinning/ThinningSummary.h"
#include "thinning/encoding/DecidingSource.h"
#include "thinning/text/ByteStreams.h"
#include "thinning/text/DictionaryFormat.h"
#include "thinning/text/StreamSizes.h"

// Thins the whole of `source`, a text in `format`, into `sink` in one pass with fixed
// memory, and tells what it saw (all but the encoding).
//
// The source is read as a text stream: every CR is dropped wherever it stands, the byte
// 0x1A ends the input, a line ends at LF and is examined in pieces of at most
// kMaxLinePiece bytes. Lines that pass the headword test and the entry line filter are
// written with their LF as CR LF; a kept piece that was cut from a longer line gets a
// CR LF of its own when more input follows it.
ThinningSummary ThinStream(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                           const DictionaryFormat& format,
                           std::size_t blockSize = kDefaultBlockSize);

// The output ThinInPlace may need for `size` bytes of text: an LF becomes CR LF, a piece
// cut from a longer line gets a CR LF of its own, and a line's room stays free behind it.
constexpr std::size_t InPlaceOutputRoom(std::size_t size) {
  return 2 * size + kMaxLinePiece + kScanOverrun;
}

// What ThinInPlace counted, and how much of its output it wrote.
struct ThinnedInPlace {
  ThinningCounts Counts;
  std::size_t Written = 0;
};

// ThinStream on a text already in memory that holds no 0x1A, read where it is (its CRs
// are dropped in place) and written from the start of `output`, which has at least
// InPlaceOutputRoom(text.size()) bytes.
ThinnedInPlace ThinInPlace(std::span<char> text, std::span<char> output,
                           const ThinningOptions& options, const DictionaryFormat& format) noexcept;

// ThinStream on a stream whose encoding `source` decides as it is read; what it saw
// includes the encoding decided.
ThinningSummary ThinDecidingStream(DecidingSource& source, ByteSink& sink,
                                   const ThinningOptions& options,
                                   std::size_t blockSize = kDefaultBlockSize);
