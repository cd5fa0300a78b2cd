/*
 * Lines are written in place at Space() and counted by Commit; the last, partly filled block
 * reaches the sink only through a final Flush.
 */
#include "thinning/stream/BlockWriter.h"

#include <algorithm>
#include <limits>

BlockWriter::BlockWriter(ByteSink& sink, std::size_t blockSize)
    : sink_(&sink),
      blockSize_(std::max(blockSize, kMinBlockSize)),
      size_(blockSize_ + kMaxLinePiece + kScanOverrun),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)),
      data_(buffer_.get()) {}

// With a block size no output reaches, used_ grows to the whole output's length.
BlockWriter::BlockWriter(std::span<char> area)
    : sink_(nullptr),
      blockSize_(std::numeric_limits<std::size_t>::max()),
      size_(area.size()),
      data_(area.data()) {}

void BlockWriter::Commit(std::size_t size) {
  used_ += size;
  // Flushing once a block is full keeps a whole line's room free behind it.
  if (used_ >= blockSize_) Flush();
}

void BlockWriter::Flush() {
  if (used_ == 0 || sink_ == nullptr) return;
  sink_->Write(data_, used_);
  // Not reached when Write throws: the bytes then still count as gathered.
  used_ = 0;
}
