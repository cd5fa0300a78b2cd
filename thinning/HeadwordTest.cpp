#include "HeadwordTest.h"

#include "ByteSearch.h"

bool PassesHeadwordTest(std::string_view line, int maxExtraWords) {
  const std::size_t n = line.size();
  const char* const data = line.data();
  int wordBreaks = 0;
  // The two bytes of the lead mark are never examined.
  for (std::size_t i = 2; i < n; ++i) {
    i += FindEither(data + i, n - i, ' ', ' ');
    if (i == n) return false;
    const char next = i + 1 < n ? data[i + 1] : '\0';
    if (next == ':' || next == '{') return true;
    // Only the last space of a run is followed by something else: a run is one break.
    if (next != ' ' && ++wordBreaks > maxExtraWords) return false;
  }
  return false;
}
