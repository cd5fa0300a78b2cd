// The headword rule: whether a line's headword has few enough words to be kept.
#pragma once

#include <string_view>

#include "thinning/text/DictionaryFormat.h"

// What the run's test of a line's headword found.
enum class HeadwordVerdict {
  Passes,        // the headword ends with at most the allowed word breaks before it
  TooManyWords,  // more word breaks than allowed before the headword's end
  NoEnd,         // no space followed by ':' or '{' after the lead mark
};

// The run's test of a line's headword: after the lead mark (its length as `format`
// tells), the headword ends at the first space followed by ':' or '{', and may have at
// most `maxExtraWords` word breaks before it (a run of spaces is one break). The byte
// past the line's end reads as NUL.
HeadwordVerdict TestHeadword(std::string_view line, const DictionaryFormat& format,
                             int maxExtraWords);
