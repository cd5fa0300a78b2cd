#include "thinning/rules/HeadwordRule.h"

#include "thinning/scan/Scan.h"

HeadwordVerdict TestHeadword(std::string_view line, const DictionaryFormat& format,
                             int maxExtraWords) {
  const std::size_t n = line.size();
  const char* const data = line.data();
  int wordBreaks = 0;
  // The lead mark is never examined.
  for (std::size_t i = format.LeadMarkLength(line); i < n; ++i) {
    i += FindEither(data + i, n - i, ' ', ' ');
    if (i == n) return HeadwordVerdict::NoEnd;
    const char next = i + 1 < n ? data[i + 1] : '\0';
    if (next == dictionary_format::kSeparatorColon || next == dictionary_format::kTagOpen) {
      return HeadwordVerdict::Passes;
    }
    // Only the last space of a run is followed by something else: a run is one break.
    if (next != ' ' && ++wordBreaks > maxExtraWords) return HeadwordVerdict::TooManyWords;
  }
  return HeadwordVerdict::NoEnd;
}
