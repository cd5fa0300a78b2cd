#include "thinning/stream/TextLineReader.h"

#include <algorithm>
#include <cstring>

#include "thinning/scan/Scan.h"

TextLineReader::TextLineReader(ByteSource& source, std::size_t blockSize)
    : source_(&source),
      blockSize_(std::max(blockSize, kMinBlockSize)),
      buffer_(std::make_unique_for_overwrite<char[]>(blockSize_ + kMaxLinePiece)),
      data_(buffer_.get()) {}

TextLineReader::TextLineReader(std::span<char> text)
    : data_(text.data()), end_(text.size()), inputEnded_(true), bytesRead_(text.size()) {}

bool TextLineReader::Next(std::string_view& piece) {
  for (;;) {
    char* const start = data_ + begin_;
    const std::size_t available = end_ - begin_;
    const std::size_t window = std::min(available, kMaxLinePiece);
    const std::size_t stop = FindEither(start, window, '\n', '\r');

    std::size_t length = 0;    // of the piece, as the reader hands it out
    std::size_t consumed = 0;  // of the buffered bytes
    if (stop < window && start[stop] == '\n') {
      length = consumed = stop + 1;
    } else if (stop < window && stop + 1 < available && start[stop + 1] == '\n') {
      // CR LF: the CR becomes the line's LF and the LF is passed over.
      start[stop] = '\n';
      length = stop + 1;
      consumed = stop + 2;
    } else if (stop < window && (stop + 1 < available || inputEnded_)) {
      // A CR not before an LF, or the last byte of the input.
      DropCarriageReturns(begin_ + stop);
      continue;
    } else if (window == kMaxLinePiece && stop == window) {
      length = consumed = window;
    } else if (inputEnded_) {
      if (available == 0) {
        CountBytesAfterEndOfText();
        return false;
      }
      length = consumed = available;
    } else {
      // The line goes on past what is buffered, or a CR ends it that may be followed by
      // an LF: read on.
      Refill();
      continue;
    }
    piece = std::string_view(start, length);
    begin_ += consumed;
    return true;
  }
}

void TextLineReader::Refill() {
  // What is left is less than one piece, so it always fits before a new block.
  const std::size_t carried = end_ - begin_;
  std::memmove(buffer_.get(), buffer_.get() + begin_, carried);
  begin_ = 0;
  end_ = carried;

  char* const block = buffer_.get() + end_;
  const std::size_t got = source_->Read(block, blockSize_);
  if (got == 0) {
    inputEnded_ = true;
    return;
  }
  std::size_t kept = got;
  std::optional<std::uint64_t> after;
  if (CutAtEndOfText(block, kept, after)) {
    inputEnded_ = true;
    endOfTextAt_ = bytesRead_ + kept;
    bytesAfterEndOfText_ = *after;
  }
  end_ += kept;
  bytesRead_ += kept;
}

void TextLineReader::CountBytesAfterEndOfText() {
  if (!endOfTextAt_ || restCounted_) return;
  restCounted_ = true;
  // Everything buffered has been handed out, so the whole buffer is free.
  bytesAfterEndOfText_ += CountRestOf(*source_, buffer_.get(), blockSize_ + kMaxLinePiece);
}

void TextLineReader::DropCarriageReturns(std::size_t from) {
  char* const data = data_;
  const char* const last = data + end_;
  char* write = data + from;
  for (const char* read = write; read != last; ++read) {
    if (*read != '\r') *write++ = *read;
  }
  end_ = static_cast<std::size_t>(write - data);
}
