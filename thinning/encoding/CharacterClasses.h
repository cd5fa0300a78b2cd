// The classes of characters by which the encoding decision scores a reading of a text, and
// the class of one character in each encoding the run thins.
#pragma once

#include <cstddef>
#include <cstdint>

// In the order of the weight table's rows and columns (weights/JapaneseWeights.h).
enum class CharacterClass : std::uint8_t {
  AsciiWord,       // letters and digits
  AsciiOther,      // spaces, punctuation, line ends
  Hiragana,        // JIS X 0208 row 4
  Katakana,        // row 5, and the prolonged sound mark ー
  HalfWidthKana,   // Shift_JIS A1–DF, EUC-JP 8E A1–DF
  Kanji1,          // rows 16–47, the first level
  Kanji2,          // rows 48–84, the second level
  Symbol,          // rows 1–2 and 6–8: punctuation, brackets, Greek, Cyrillic, box lines
  FullWidthAlnum,  // row 3
  Extension,       // NEC's row 13, the IBM rows, the user areas
  JisX0212,        // EUC-JP's 8F set
  Unassigned,      // a code that is well formed but holds no character
  Hangul,          // UTF-8 only
  Other,           // UTF-8 only: letters of other scripts, anything JIS does not hold
};

inline constexpr std::size_t kCharacterClasses = 14;

// The kana, each scored on its own as well: which one of its class a character is.
inline constexpr std::size_t kHiragana = 83;       // row 4's cells, in order
inline constexpr std::size_t kKatakana = 87;       // row 5's cells, then ー
inline constexpr std::size_t kHalfWidthKana = 63;  // A1–DF

// A character's class and, for kana, which one of the class it is.
struct ClassedCharacter {
  CharacterClass Class;
  std::uint8_t Kana = 0;
};

// The class of an ASCII byte: inline, as every ASCII byte of a reading asks it.
inline CharacterClass ClassOfAscii(unsigned char byte) {
  const bool word =
      (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  return word ? CharacterClass::AsciiWord : CharacterClass::AsciiOther;
}
// The half-width kana A1–DF.
ClassedCharacter ClassOfHalfWidthKana(unsigned char byte);
// The class of a two-byte Shift_JIS character, as cp932 has it.
ClassedCharacter ClassOfShiftJis(unsigned char lead, unsigned char trail);
// The class of an EUC-JP character that begins with `first` (two bytes from A1 up, or 8E
// and one more; 8F begins JIS X 0212).
ClassedCharacter ClassOfEucJp(unsigned char first, unsigned char second);
// The class of a Unicode character beyond ASCII.
ClassedCharacter ClassOfCodePoint(char32_t code);
