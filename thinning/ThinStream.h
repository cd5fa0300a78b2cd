#pragma once

#include <cstddef>

#include "ByteStreams.h"
#include "DictionaryFormat.h"
#include "StreamSizes.h"
#include "ThinningOptions.h"
#include "ThinningSummary.h"
#include "thinning/encoding/DecidingSource.h"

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

// ThinStream on a stream whose encoding `source` decides as it is read; what it saw
// includes the encoding decided.
ThinningSummary ThinDecidingStream(DecidingSource& source, ByteSink& sink,
                                   const ThinningOptions& options,
                                   std::size_t blockSize = kDefaultBlockSize);
