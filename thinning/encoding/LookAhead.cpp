/*
 * Searches a file block by block for the first byte that tells encodings apart, then has
 * DecideFromContent judge a window that starts at that byte.
 */
#include "thinning/encoding/LookAhead.h"

#include <memory>
#include <string_view>

#include "thinning/text/ByteStreams.h"

namespace {

// Fills `buffer` at `offset` as far as the file goes; how much it holds.
std::size_t ReadFully(const ReadAtFunction& readAt, std::uint64_t offset, char* buffer,
                      std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const std::size_t got = readAt(offset + filled, buffer + filled, size - filled);
    // Only 0 ends the reading, as a read may return less than asked; DecideAhead can therefore
    // take a count below the window's size as the end of the file.
    if (got == 0) break;
    filled += got;
  }
  return filled;
}

}  // namespace

EncodingDecision DecideAhead(const ReadAtFunction& readAt, std::uint64_t from) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kDecisionWindow);
  for (std::uint64_t offset = from;;) {
    const std::size_t got = ReadFully(readAt, offset, buffer.get(), kDecisionWindow);
    const std::string_view text = TextOf(std::string_view(buffer.get(), got));
    // Shorter than the block when a 0x1A ends the text; the search must not go on to later blocks
    // then.
    const bool textEnded = text.size() < got;
    const std::size_t telling = FindTellingByte(text);
    if (telling != std::string_view::npos) {
      // The window from the telling byte on, read again from its start.
      const std::uint64_t windowAt = offset + telling;
      // Without this read, a telling byte at 262,000 of a 262,144-byte block would leave only 144
      // bytes to decide from.
      const std::size_t windowSize = ReadFully(readAt, windowAt, buffer.get(), kDecisionWindow);
      const std::string_view window = TextOf(std::string_view(buffer.get(), windowSize));
      const bool more = window.size() == kDecisionWindow;
      return DecideFromContent(window, more, windowAt);
    }
    if (textEnded || got < kDecisionWindow) {
      return EncodingDecision{TextEncoding::ShiftJis, EncodingBasis::AsciiOnly};
    }
    offset += got;
  }
}
