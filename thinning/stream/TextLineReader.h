// The line reader of the run's long way: a source read as a text stream, handed out in line pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "thinning/text/ByteStreams.h"
#include "thinning/text/StreamSizes.h"

// Reads a source as a text stream and hands it out in line pieces.
//
// Contract: every CR is dropped wherever it stands; the first 0x1A ends the input and
// nothing after it is taken as text (it is only counted); a piece ends just after an LF (the LF is
// kept) or after kMaxLinePiece bytes, whichever comes first, and the last piece may end without LF.
// NUL is an ordinary byte. Memory is one buffer of blockSize + kMaxLinePiece bytes: the
// source is read in blocks of blockSize, the unfinished line is carried to the front; a text
// already in memory is read where it is.
//
// A CR right before its LF is dropped by turning it into the LF in place; only a CR
// elsewhere makes the reader squeeze the buffered bytes, at most once a block.
class TextLineReader {
 public:
  TextLineReader(ByteSource& source, std::size_t blockSize);
  // Reads the whole text in `text`, where it is: no 0x1A is looked for in it, and its CRs
  // are dropped in place.
  explicit TextLineReader(std::span<char> text);

  // Sets `piece` to the next piece, valid until the next call; false at the end.
  bool Next(std::string_view& piece);

  // The buffered text not yet handed out, CRs and all: the line at its front may be taken
  // directly with Skip instead of Next. Valid until the next call of Next or Skip.
  std::string_view Buffered() const { return std::string_view(data_ + begin_, end_ - begin_); }
  // Passes over the first `size` buffered bytes, which must end a line.
  void Skip(std::size_t size) { begin_ += size; }

  // Bytes taken as text so far: those before the 0x1A that ended the input, if one did.
  std::uint64_t BytesRead() const { return bytesRead_; }
  // Where the 0x1A stood, and, once Next has returned false, how many bytes followed it.
  // They are counted, never looked at; a source that may never end is not read on.
  std::optional<std::uint64_t> EndOfTextAt() const { return endOfTextAt_; }
  std::uint64_t BytesAfterEndOfText() const { return bytesAfterEndOfText_; }

 private:
  // Reads one more block behind what is buffered, or notes that the input has ended.
  void Refill();
  // Removes every CR from the buffered bytes from `from` on.
  void DropCarriageReturns(std::size_t from);
  // Reads what follows a 0x1A to the end of the source, counting it.
  void CountBytesAfterEndOfText();

  ByteSource* source_ = nullptr;
  std::size_t blockSize_ = 0;
  // Not cleared first: only the bytes read into it are ever looked at.
  std::unique_ptr<char[]> buffer_;
  char* data_;  // the buffer, or the text read where it is
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool inputEnded_ = false;
  std::uint64_t bytesRead_ = 0;
  std::optional<std::uint64_t> endOfTextAt_;
  std::uint64_t bytesAfterEndOfText_ = 0;
  bool restCounted_ = false;
};
