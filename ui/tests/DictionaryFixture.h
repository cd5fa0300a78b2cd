#pragma once

// A small dictionary in Shift_JIS: an entry with a brace group, a pronunciation entry and an
// entry with a two-word headword.

namespace DictionaryFixture {

inline constexpr char Source[] =
    "\x81\xA1"
    "apple : ringo\x81\x6F"
    "note\x81\x70"
    "desu\r\n"
    "\x81\xA1"
    "apple : \x81\x79\x94\xAD\x89\xB9\x81\x7A"
    "apl\r\n"
    "\x81\xA1"
    "big apple : ookii\r\n";

inline constexpr char KeptWithPronunciation[] =
    "\x81\xA1"
    "apple : ringodesu\r\n"
    "\x81\xA1"
    "apple : \x81\x79\x94\xAD\x89\xB9\x81\x7A"
    "apl\r\n";

inline constexpr char KeptWithoutPronunciation[] =
    "\x81\xA1"
    "apple : ringodesu\r\n";

}  // namespace DictionaryFixture
