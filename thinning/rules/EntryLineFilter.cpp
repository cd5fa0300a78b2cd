#include "thinning/rules/EntryLineFilter.h"

#include <cstring>

#include "thinning/scan/Scan.h"

namespace {

using dictionary_format::kSeparator;
static_assert(kSeparator.size() == 3, "found as a pair of bytes and the one after it");

// Copies the bytes before the first separator to `output`, in the same pass as the search,
// and returns its position; n, with the whole line copied, when there is none. Inlined into
// each format's filter, as it was into the one filter before there were two.
[[gnu::always_inline]] inline std::size_t CopyUntilSeparator(char* output, const char* input,
                                                             std::size_t n) {
  constexpr BytePair kSpaceColon{kSeparator[0], kSeparator[1]};
  for (std::size_t p = 0;; ++p) {
    p += CopyUntilPair(output + p, input + p, n - p, kSpaceColon, kSpaceColon);
    if (p == n || (p + 2 < n && input[p + 2] == kSeparator[2])) return p;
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

// Whether `marker` stands whole at byte i of the line, where the format lets a marker
// stand.
template <const DictionaryFormat& format>
bool MarkerAt(const char* line, std::size_t n, std::size_t i, std::string_view marker) {
  if (!StartsWith(line + i, n - i, marker)) return false;
  if constexpr (format.MarkersAtCharacterStarts) return euc_jp::StartsCharacter(line, i);
  return true;
}

// The position of the first whole ｝ of the line from byte `from` on, or n.
template <const DictionaryFormat& format>
std::size_t FindGroupClose(const char* line, std::size_t n, std::size_t from) {
  const BytePair start = StartOf(format.GroupClose);
  for (std::size_t p = from;; ++p) {
    p += FindPair(line + p, n - p, start, start);
    if (p == n || MarkerAt<format>(line, n, p, format.GroupClose)) return p;
  }
}

// 1 when the Shift_JIS marker at byte i of the line stands at the second byte of a
// two-byte character, where the rules take it as a marker all the same.
template <const DictionaryFormat& format>
std::size_t AtTrailByte(const char* line, std::size_t i) {
  if constexpr (format.CountsMarkersAtTrailBytes) return shift_jis::IsTrailByte(line, i) ? 1 : 0;
  return 0;
}

// One filter for every format; it is compiled for each of them, so that it compares with
// the markers as constants, as fast as a filter written for one encoding.
template <const DictionaryFormat& format>
FilteredLine FilterIn(char* output, std::string_view line, bool keepPronunciation) {
  const std::size_t n = line.size();
  const char* const input = line.data();

  const std::size_t separator = CopyUntilSeparator(output, input, n);
  if (separator == n) return {true, n, 0};

  std::memcpy(output + separator, kSeparator.data(), kSeparator.size());
  std::size_t i = separator + kSeparator.size();
  std::size_t j = i;
  std::size_t groups = 0;
  std::size_t atTrailBytes = 0;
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

    if (closeAhead && MarkerAt<format>(input, n, i, format.GroupOpen)) {
      // The group's end is the first whole ｝ on the line after its ｛.
      const std::size_t close = FindGroupClose<format>(input, n, i + format.GroupOpen.size());
      if (close < n) {
        atTrailBytes += AtTrailByte<format>(input, i);
        i = close + format.GroupClose.size();
        ++groups;
        // The byte right after a removed group is copied without being examined.
        if (i < n) output[j++] = input[i++];
        continue;
      }
      closeAhead = false;
    } else if (!keepPronunciation && MarkerAt<format>(input, n, i, format.LabelStart)) {
      return {.MarkersAtTrailBytes = AtTrailByte<format>(input, i)};
    }
    output[j++] = input[i++];
  }
  return {true, j, groups, atTrailBytes};
}

}  // namespace

FilteredLine FilterEntryLine(char* output, std::string_view line, const DictionaryFormat& format,
                             bool keepPronunciation) {
  if (&format == &kUtf8Format) return FilterIn<kUtf8Format>(output, line, keepPronunciation);
  if (&format == &kEucJpFormat) return FilterIn<kEucJpFormat>(output, line, keepPronunciation);
  return FilterIn<kShiftJisFormat>(output, line, keepPronunciation);
}
