#pragma once

#include <string>

#include "thinning/text/DictionaryFormat.h"

// EUC-JP text the tests build entry lines from; the markers come from the format.
namespace eucjp {
inline const std::string kLeadMark(kEucJpFormat.EntryMark);             // ■
inline const std::string kOpen(kEucJpFormat.GroupOpen);                 // ｛
inline const std::string kClose(kEucJpFormat.GroupClose);               // ｝
inline const std::string kHatsu(kEucJpFormat.LabelStart);               // 【発
inline const std::string kPronunciation = kHatsu + "\xB2\xBB\xA1\xDB";  // 【発音】
inline const std::string kInu = "\xB8\xA4";                             // 犬
inline const std::string kYomi = "\xA4\xE8\xA4\xDF";                    // よみ
inline const std::string kHalfWidthKa = "\x8E\xB6";   // ｶ, after the single shift 8E
inline const std::string kJisX0212 = "\x8F\xB0\xA1";  // 丂, after 8F
// 亜 (B0 A1) and 个 (D0 A4): their middle bytes spell ｛ across the two characters.
inline const std::string kOpenAcrossCharacters = "\xB0\xA1\xD0\xA4";
}  // namespace eucjp
