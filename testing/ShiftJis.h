#pragma once

#include <cstddef>
#include <string>

#include "thinning/text/DictionaryFormat.h"

// Shift_JIS text the tests build entry lines from; the markers come from the format.
namespace sjis {
inline const std::string kLeadMark(kShiftJisFormat.EntryMark);          // ■
inline const std::string kOpen(kShiftJisFormat.GroupOpen);              // ｛
inline const std::string kClose(kShiftJisFormat.GroupClose);            // ｝
inline const std::string kHatsu(kShiftJisFormat.LabelStart);            // 【発
inline const std::string kPronunciation = kHatsu + "\x89\xB9\x81\x7A";  // 【発音】
inline const std::string kHatsuExclaim = kHatsu + "\x81\x49\x81\x7A";   // 【発！】
inline const std::string kNounLabel = "\x81\x79\x96\xBC\x81\x7A";       // 【名】
inline const std::string kInu = "\x8C\xA2";                             // 犬
inline const std::string kIru = "\x88\x81";  // a kanji whose trail byte is 0x81

// A kept entry whose line, its line end `end` included, is exactly `length` bytes long.
inline std::string EntryOfLength(std::size_t length, const std::string& end = "\n") {
  const std::string head = kLeadMark + "w : ";
  return head + std::string(length - head.size() - end.size(), 'x') + end;
}
}  // namespace sjis
