#pragma once

// A small dictionary in Shift_JIS: an entry with a brace group, a pronunciation entry and an
// entry with a two-word headword.

#include <string>

#include "thinning/text/DictionaryFormat.h"

namespace DictionaryFixture {

inline const std::string Mark(kShiftJisFormat.EntryMark);
inline const std::string Pronunciation =
    std::string(kShiftJisFormat.LabelStart) + "\x89\xB9\x81\x7A";

inline const std::string Source = Mark + "apple : ringo" + std::string(kShiftJisFormat.GroupOpen) +
                                  "note" + std::string(kShiftJisFormat.GroupClose) + "desu\r\n" +
                                  Mark + "apple : " + Pronunciation + "apl\r\n" + Mark +
                                  "big apple : ookii\r\n";

inline const std::string KeptWithPronunciation =
    Mark + "apple : ringodesu\r\n" + Mark + "apple : " + Pronunciation + "apl\r\n";

inline const std::string KeptWithoutPronunciation = Mark + "apple : ringodesu\r\n";

}  // namespace DictionaryFixture
