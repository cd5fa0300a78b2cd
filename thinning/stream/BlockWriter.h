// The run's output, gathered into blocks before it reaches the sink.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "thinning/text/ByteStreams.h"
#include "thinning/text/StreamSizes.h"

// Gathers output lines and hands them to a sink in blocks of about blockSize bytes, so
// that the sink sees few large writes whatever the length of the lines.
class BlockWriter {
 public:
  BlockWriter(ByteSink& sink, std::size_t blockSize);
  // Gathers all the output in `area`, which must hold it and a line's room behind it (as
  // Space() promises): nothing is handed on, the output is left where it was written.
  explicit BlockWriter(std::span<char> area);

  // Room for at least kMaxLinePiece + kScanOverrun bytes (a piece and its CR LF fit in it),
  // valid until Commit or Flush.
  char* Space() { return data_ + used_; }
  // How many bytes Space() holds; a line may be written after another until Commit.
  std::size_t Room() const { return size_ - used_; }
  // Takes the first `size` bytes written into Space().
  void Commit(std::size_t size);
  void Flush();
  // The bytes gathered and not yet handed on.
  std::size_t Used() const { return used_; }

 private:
  ByteSink* sink_;  // none when the output stays in its area
  std::size_t blockSize_;
  std::size_t size_;
  // Not cleared first: only bytes written into it are ever handed on.
  std::unique_ptr<char[]> buffer_;
  char* data_;  // the buffer, or the area
  std::size_t used_ = 0;
};
