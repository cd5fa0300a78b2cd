#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ByteStreams.h"
#include "StreamSizes.h"

// Reads a source as a text stream and hands it out in line pieces.
//
// Contract: every CR is dropped wherever it stands; the first 0x1A ends the input and
// nothing after it is read; a piece ends just after an LF (the LF is kept) or after
// kMaxLinePiece bytes, whichever comes first, and the last piece may end without LF.
// NUL is an ordinary byte. Memory is one buffer of blockSize + kMaxLinePiece bytes: the
// source is read in blocks of blockSize, the unfinished line is carried to the front.
//
// A CR right before its LF is dropped by turning it into the LF in place; only a CR
// elsewhere makes the reader squeeze the buffered bytes, at most once a block.
class TextLineReader {
 public:
  TextLineReader(ByteSource& source, std::size_t blockSize);

  // Sets `piece` to the next piece, valid until the next call; false at the end.
  bool Next(std::string_view& piece);

 private:
  // Reads one more block behind what is buffered, or notes that the input has ended.
  void Refill();
  // Removes every CR from the buffered bytes from `from` on.
  void DropCarriageReturns(std::size_t from);

  ByteSource& source_;
  std::size_t blockSize_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool inputEnded_ = false;
};
