#pragma once

// Shift_JIS byte sequences the tests build entry lines from.
namespace sjis {
inline constexpr char kLeadMark[] = "\x81\xA1";                               // ■
inline constexpr char kOpen[] = "\x81\x6F";                                   // ｛
inline constexpr char kClose[] = "\x81\x70";                                  // ｝
inline constexpr char kPronunciation[] = "\x81\x79\x94\xAD\x89\xB9\x81\x7A";  // 【発音】
inline constexpr char kHatsuExclaim[] = "\x81\x79\x94\xAD\x81\x49\x81\x7A";   // 【発！】
inline constexpr char kNounLabel[] = "\x81\x79\x96\xBC\x81\x7A";              // 【名】
inline constexpr char kInu[] = "\x8C\xA2";                                    // 犬
inline constexpr char kIru[] = "\x88\x81";  // a kanji whose trail byte is 0x81
}  // namespace sjis
