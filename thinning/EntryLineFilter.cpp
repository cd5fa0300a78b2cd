#include "EntryLineFilter.h"

#include <cstring>

namespace {

constexpr char kSeparator[] = " : ";
constexpr std::size_t kSeparatorLength = 3;

// Shift_JIS byte pairs the body is scanned for. All start with 0x81, so the scan only
// stops at 0x81 bytes, wherever they stand (also as a trail byte).
constexpr unsigned char kMarkLead = 0x81;
constexpr unsigned char kGroupOpenTrail = 0x6F;   // ｛
constexpr unsigned char kGroupCloseTrail = 0x70;  // ｝
constexpr unsigned char kLabelOpenTrail = 0x79;   // 【
constexpr unsigned char kHatsuLead = 0x94;        // 発
constexpr unsigned char kHatsuTrail = 0xAD;
constexpr char kGroupClose[] = "\x81\x70";

}  // namespace

bool FilterEntryLine(char* output, std::string_view line, bool keepPronunciation,
                     std::size_t& outputLength) {
  const std::size_t n = line.size();
  const char* const input = line.data();
  // Bytes past the line's end read as NUL, which matches no marker.
  const auto byteAt = [&](std::size_t k) -> unsigned char {
    return k < n ? static_cast<unsigned char>(input[k]) : 0;
  };

  const std::size_t separator = line.find(kSeparator, 0, kSeparatorLength);
  if (separator == std::string_view::npos) {
    std::memcpy(output, input, n);
    outputLength = n;
    return true;
  }

  std::size_t i = separator + kSeparatorLength;
  std::memcpy(output, input, i);
  std::size_t j = i;
  // Once a ｛ has found no ｝ after it, no later ｛ can: spare the search from then on.
  bool closeAhead = true;

  while (i < n) {
    const void* mark = std::memchr(input + i, kMarkLead, n - i);
    const std::size_t next = mark ? static_cast<std::size_t>(static_cast<const char*>(mark) - input) : n;
    std::memcpy(output + j, input + i, next - i);
    j += next - i;
    i = next;
    if (i == n) break;

    const unsigned char trail = byteAt(i + 1);
    if (trail == kGroupOpenTrail && closeAhead) {
      // The group's end is the first ｝ whose two bytes both lie on the line.
      const std::size_t close = line.find(kGroupClose, i + 2, 2);
      if (close != std::string_view::npos) {
        i = close + 2;
        // The byte right after a removed group is copied without being examined.
        if (i < n) output[j++] = input[i++];
        continue;
      }
      closeAhead = false;
    } else if (trail == kLabelOpenTrail && !keepPronunciation && byteAt(i + 2) == kHatsuLead &&
               byteAt(i + 3) == kHatsuTrail) {
      return false;
    }
    output[j++] = input[i++];
  }
  outputLength = j;
  return true;
}
