#include "thinning/encoding/LookAhead.h"

#include <memory>
#include <string_view>

#include "thinning/ByteStreams.h"

namespace {

// Fills `buffer` at `offset` as far as the file goes; how much it holds.
std::size_t ReadFully(const ReadAtFunction& readAt, std::uint64_t offset, char* buffer,
                      std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const std::size_t got = readAt(offset + filled, buffer + filled, size - filled);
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
    std::string_view text(buffer.get(), got);
    const std::size_t endOfText = text.find(kEndOfText);
    text = text.substr(0, endOfText);
    const std::size_t telling = FindTellingByte(text);
    if (telling != std::string_view::npos) {
      // The window from the telling byte on, read again from its start.
      const std::uint64_t windowAt = offset + telling;
      std::size_t windowSize = ReadFully(readAt, windowAt, buffer.get(), kDecisionWindow);
      const std::string_view window(buffer.get(), windowSize);
      const std::size_t windowEnd = window.find(kEndOfText);
      const bool more = windowEnd == std::string_view::npos && windowSize == kDecisionWindow;
      return DecideFromContent(window.substr(0, windowEnd), more, windowAt);
    }
    if (endOfText != std::string_view::npos || got < kDecisionWindow) {
      return EncodingDecision{TextEncoding::ShiftJis, EncodingBasis::AsciiOnly};
    }
    offset += got;
  }
}
