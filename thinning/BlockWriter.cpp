#include "BlockWriter.h"

#include <algorithm>

BlockWriter::BlockWriter(ByteSink& sink, std::size_t blockSize)
    : sink_(sink),
      blockSize_(std::max(blockSize, kMinBlockSize)),
      size_(blockSize_ + kMaxLinePiece + kScanOverrun),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

void BlockWriter::Commit(std::size_t size) {
  used_ += size;
  // Flushing once a block is full keeps a whole line's room free behind it.
  if (used_ >= blockSize_) Flush();
}

void BlockWriter::Flush() {
  if (used_ == 0) return;
  sink_.Write(buffer_.get(), used_);
  used_ = 0;
}
