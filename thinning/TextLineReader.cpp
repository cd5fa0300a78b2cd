/*
 * Turns blocks of bytes into line pieces held in one buffer. Next looks for an LF between begin_
 * and end_ and calls Refill when it needs more; Refill moves the unfinished line to the front,
 * reads behind it, cuts at the end byte and squeezes out the CRs, so Next never meets either.
 */
#include "TextLineReader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kEndOfText = '\x1A';

// Removes every CR from [data, data + size) in place; returns the new size.
std::size_t DropCarriageReturns(char* data, std::size_t size) {
  const char* read = data;
  const char* const stop = data + size;
  char* write = data;
  while (const void* found = std::memchr(read, '\r', static_cast<std::size_t>(stop - read))) {
    const char* cr = static_cast<const char*>(found);
    // Nothing moves until a CR has been passed; after that the ranges may overlap, hence memmove.
    // "a\rb\r\n" becomes "ab\n", size 3.
    if (write != read) std::memmove(write, read, static_cast<std::size_t>(cr - read));
    write += cr - read;
    read = cr + 1;
  }
  if (write != read) std::memmove(write, read, static_cast<std::size_t>(stop - read));
  write += stop - read;
  return static_cast<std::size_t>(write - data);
}

}  // namespace

// The buffer's size comes from the raised blockSize_, so that member must stay declared before
// buffer_.
TextLineReader::TextLineReader(ByteSource& source, std::size_t blockSize)
    : source_(source),
      blockSize_(std::max(blockSize, kMinBlockSize)),
      buffer_(blockSize_ + kMaxLinePiece) {}

bool TextLineReader::Next(std::string_view& piece) {
  for (;;) {
    const std::size_t available = end_ - begin_;
    const std::size_t window = std::min(available, kMaxLinePiece);
    const char* const start = buffer_.data() + begin_;
    std::size_t length = 0;
    if (const void* lf = std::memchr(start, '\n', window)) {
      length = static_cast<std::size_t>(static_cast<const char*>(lf) - start) + 1;
    } else if (window == kMaxLinePiece || (inputEnded_ && available > 0)) {
      length = window;
    } else if (inputEnded_ || !Refill()) {
      // The input may end with an unfinished line still buffered; another pass hands it out as the
      // last piece.
      if (end_ == begin_) return false;
      continue;
    } else {
      continue;
    }
    piece = std::string_view(start, length);
    begin_ += length;
    return true;
  }
}

bool TextLineReader::Refill() {
  // What is left is less than one piece, so it always fits before a new block.
  const std::size_t carried = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, carried);
  begin_ = 0;
  end_ = carried;

  char* const block = buffer_.data() + end_;
  const std::size_t got = source_.Read(block, blockSize_);
  if (got == 0) {
    inputEnded_ = true;
    return false;
  }
  std::size_t kept = got;
  if (const void* eot = std::memchr(block, kEndOfText, got)) {
    kept = static_cast<std::size_t>(static_cast<const char*>(eot) - block);
    inputEnded_ = true;
  }
  end_ += DropCarriageReturns(block, kept);
  // True even if no byte was kept, as with a block of CRs alone; Next then simply looks again.
  return true;
}
