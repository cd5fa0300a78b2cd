#pragma once

#include <string>

#include "thinning/text/DictionaryFormat.h"

// UTF-8 text the tests build entry lines from; the markers come from the format.
namespace utf8 {
inline const std::string kLeadMark(kUtf8Format.EntryMark);                      // ■
inline const std::string kOpen(kUtf8Format.GroupOpen);                          // ｛
inline const std::string kClose(kUtf8Format.GroupClose);                        // ｝
inline const std::string kHatsu(kUtf8Format.LabelStart);                        // 【発
inline const std::string kPronunciation = kHatsu + "\xE9\x9F\xB3\xE3\x80\x91";  // 【発音】
inline const std::string kBar = "\xEF\xBD\x9C";  // ｜, which begins as ｛ and ｝ do
inline const std::string kNounLabel = "\xE3\x80\x90\xE5\x90\x8D\xE3\x80\x91";  // 【名】
}  // namespace utf8
