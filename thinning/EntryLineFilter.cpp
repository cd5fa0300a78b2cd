#include "EntryLineFilter.h"

#include <cstring>

#include "thinning/scan/Scan.h"

namespace {

constexpr char kSeparator[] = " : ";
constexpr std::size_t kSeparatorLength = 3;

// Copies the bytes before the first " : " to `output`, in the same pass as the search, and
// returns its position; n, with the whole line copied, when there is none. Inlined into
// each format's filter, as it was into the one filter before there were two.
[[gnu::always_inline]] inline std::size_t CopyUntilSeparator(char* output, const char* input,
                                                             std::size_t n) {
  constexpr BytePair kSpaceColon{' ', ':'};
  for (std::size_t p = 0;; ++p) {
    p += CopyUntilPair(output + p, input + p, n - p, kSpaceColon, kSpaceColon);
    if (p == n || (p + 2 < n && input[p + 2] == ' ')) return p;
    output[p] = input[p];
  }
}

// The scans stop at a marker's first two bytes; the rest of it is compared there.
BytePair StartOf(std::string_view marker) { return {marker[0], marker[1]}; }

// Markers are a few bytes long: a plain loop beats a call to memcmp.
bool StartsWith(const char* at, std::size_t size, std::string_view marker) {
  if (marker.size() > size) return false;
  for (std::size_t k = 0; k < marker.size(); ++k) {
    if (at[k] != marker[k]) return false;
  }
  return true;
}

// The position of the first whole ｝ in [data, data + size), or `size`.
template <const DictionaryFormat& format>
std::size_t FindGroupClose(const char* data, std::size_t size) {
  const BytePair start = StartOf(format.GroupClose);
  for (std::size_t p = 0;; ++p) {
    p += FindPair(data + p, size - p, start, start);
    if (p == size || StartsWith(data + p, size - p, format.GroupClose)) return p;
  }
}

// One filter for every format; it is compiled for each of them, so that it compares with
// the markers as constants, as fast as a filter written for one encoding.
template <const DictionaryFormat& format>
FilteredLine FilterIn(char* output, std::string_view line, bool keepPronunciation) {
  const std::size_t n = line.size();
  const char* const input = line.data();

  const std::size_t separator = CopyUntilSeparator(output, input, n);
  if (separator == n) return {true, n, 0};

  std::memcpy(output + separator, kSeparator, kSeparatorLength);
  std::size_t i = separator + kSeparatorLength;
  std::size_t j = i;
  std::size_t groups = 0;
  const BytePair open = StartOf(format.GroupOpen);
  const BytePair label = StartOf(format.LabelStart);
  // Once a ｛ has found no ｝ after it, no later ｛ can: only labels are looked for then.
  bool closeAhead = true;

  while (i < n) {
    // Only a ｛, or a 【発 when labels drop lines, can change what is copied; every byte
    // before the next of them is copied as it is.
    const BytePair wantedA = closeAhead ? open : label;
    const BytePair wantedB = keepPronunciation ? wantedA : label;
    std::size_t plain = n - i;
    if (closeAhead || !keepPronunciation) {
      plain = CopyUntilPair(output + j, input + i, n - i, wantedA, wantedB);
    } else {
      std::memcpy(output + j, input + i, plain);
    }
    i += plain;
    j += plain;
    if (i == n) break;

    if (closeAhead && StartsWith(input + i, n - i, format.GroupOpen)) {
      // The group's end is the first ｝ that lies whole on the line.
      const std::size_t from = i + format.GroupOpen.size();
      const std::size_t close = from + FindGroupClose<format>(input + from, n - from);
      if (close < n) {
        i = close + format.GroupClose.size();
        ++groups;
        // The byte right after a removed group is copied without being examined.
        if (i < n) output[j++] = input[i++];
        continue;
      }
      closeAhead = false;
    } else if (!keepPronunciation && StartsWith(input + i, n - i, format.LabelStart)) {
      return {};
    }
    output[j++] = input[i++];
  }
  return {true, j, groups};
}

}  // namespace

FilteredLine FilterEntryLine(char* output, std::string_view line, const DictionaryFormat& format,
                             bool keepPronunciation) {
  if (&format == &kUtf8Format) return FilterIn<kUtf8Format>(output, line, keepPronunciation);
  return FilterIn<kShiftJisFormat>(output, line, keepPronunciation);
}
