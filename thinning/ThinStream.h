#pragma once

#include <cstddef>

#include "DictionaryFormat.h"
#include "ThinningOptions.h"
#include "ThinningSummary.h"

// Where the run's bytes come from. Read fills up to `size` bytes and returns how many it
// gave, 0 at the end; it throws ThinningError when reading fails.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Where the run's bytes go. Write takes all `size` bytes or throws ThinningError.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
};

// Longest piece of a line that is examined as one line, its LF included; a longer line
// arrives as several pieces.
inline constexpr std::size_t kMaxLinePiece = 2047;

// Smallest and usual size of the blocks in which the source is read and the destination
// written. Any size from the smallest up gives the same output.
inline constexpr std::size_t kMinBlockSize = 1;
inline constexpr std::size_t kDefaultBlockSize = std::size_t{256} * 1024;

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
