#pragma once

#include <cstddef>

#include "ByteStreams.h"
#include "StreamSizes.h"
#include "ThinningOptions.h"

// Thins the whole of `source` into `sink` in one pass with fixed memory.
//
// The source is read as a text stream: every CR is dropped wherever it stands, the byte
// 0x1A ends the input, a line ends at LF and is examined in pieces of at most
// kMaxLinePiece bytes. Lines that pass the headword test and the entry line filter are
// written with their LF as CR LF; a kept piece that was cut from a longer line gets a
// CR LF of its own when more input follows it.
void ThinStream(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                std::size_t blockSize = kDefaultBlockSize);
