#include "EntryLineFilter.h"

#include <cstring>

#include "ByteSearch.h"

namespace {

constexpr char kSeparator[] = " : ";
constexpr std::size_t kSeparatorLength = 3;

// Copies the bytes before the first " : " to `output`, in the same pass as the search, and
// returns its position; n, with the whole line copied, when there is none.
std::size_t CopyUntilSeparator(char* output, const char* input, std::size_t n) {
  for (std::size_t p = 0;; ++p) {
    p += CopyUntilPair(output + p, input + p, n - p, ' ', ':', ':');
    if (p == n || (p + 2 < n && input[p + 2] == ' ')) return p;
    output[p] = input[p];
  }
}

// Shift_JIS byte pairs the body is scanned for. All start with 0x81, so the scan only
// stops at 0x81 bytes, wherever they stand (also as a trail byte).
constexpr char kMarkLead = '\x81';
constexpr char kGroupOpenTrail = '\x6F';   // ｛
constexpr char kGroupCloseTrail = '\x70';  // ｝
constexpr char kLabelOpenTrail = '\x79';   // 【
constexpr char kHatsuLead = '\x94';        // 発
constexpr char kHatsuTrail = '\xAD';

}  // namespace

bool FilterEntryLine(char* output, std::string_view line, bool keepPronunciation,
                     std::size_t& outputLength) {
  const std::size_t n = line.size();
  const char* const input = line.data();
  // Bytes past the line's end read as NUL, which matches no marker.
  const auto byteAt = [&](std::size_t k) { return k < n ? input[k] : '\0'; };

  const std::size_t separator = CopyUntilSeparator(output, input, n);
  if (separator == n) {
    outputLength = n;
    return true;
  }

  std::memcpy(output + separator, kSeparator, kSeparatorLength);
  std::size_t i = separator + kSeparatorLength;
  std::size_t j = i;
  // Once a ｛ has found no ｝ after it, no later ｛ can: only labels are looked for then.
  bool closeAhead = true;

  while (i < n) {
    // Only a ｛, or a 【 when labels drop lines, can change what is copied; every byte
    // before the next of them is copied as it is.
    const char wantedA = closeAhead ? kGroupOpenTrail : kLabelOpenTrail;
    const char wantedB = keepPronunciation ? wantedA : kLabelOpenTrail;
    std::size_t plain = n - i;
    if (closeAhead || !keepPronunciation) {
      plain = CopyUntilPair(output + j, input + i, n - i, kMarkLead, wantedA, wantedB);
    } else {
      std::memcpy(output + j, input + i, plain);
    }
    i += plain;
    j += plain;
    if (i == n) break;

    if (input[i + 1] == kGroupOpenTrail) {
      // The group's end is the first ｝ whose two bytes both lie on the line.
      const std::size_t close =
          i + 2 + FindPair(input + i + 2, n - i - 2, kMarkLead, kGroupCloseTrail, kGroupCloseTrail);
      if (close < n) {
        i = close + 2;
        // The byte right after a removed group is copied without being examined.
        if (i < n) output[j++] = input[i++];
        continue;
      }
      closeAhead = false;
    } else if (byteAt(i + 2) == kHatsuLead && byteAt(i + 3) == kHatsuTrail) {
      return false;
    }
    output[j++] = input[i++];
  }
  outputLength = j;
  return true;
}
