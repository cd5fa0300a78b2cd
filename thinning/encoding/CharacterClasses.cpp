/*
 * Sorts one character of a Shift_JIS, EUC-JP or Unicode reading into a class and, for kana, its
 * place within that class. The two-byte encodings are first turned into a JIS X 0208 row and cell
 * and then share ClassOfJis, so a character gets the same answer from either; code points go
 * through ranges of their own, which are coarser for kanji. Kana places agree between all of them,
 * as each kana is also scored on its own. No state is kept and no byte is checked: the caller
 * passes characters that are already split and well formed.
 */
#include "thinning/encoding/CharacterClasses.h"

#include <algorithm>
#include <array>

namespace {

using enum CharacterClass;

// Both ends belong to the range, so a single cell is written twice, as row 2's {94, 94}.
struct CellRange {
  unsigned char first, last;
};

// The cells of JIS X 0208's rows 2, 3, 6 and 7 that hold characters; rows 1, 4, 5 and 8
// are filled from cell 1 on.
constexpr std::array<CellRange, 6> kRow2{
    {{1, 14}, {26, 33}, {42, 48}, {60, 74}, {82, 89}, {94, 94}}};
constexpr std::array<CellRange, 3> kRow3{{{16, 25}, {33, 58}, {65, 90}}};
constexpr std::array<CellRange, 2> kRow6{{{1, 24}, {33, 56}}};
constexpr std::array<CellRange, 2> kRow7{{{1, 33}, {49, 81}}};

template <std::size_t size>
bool Holds(const std::array<CellRange, size>& ranges, unsigned cell) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [&](CellRange range) { return cell >= range.first && cell <= range.last; });
}

constexpr unsigned kProlongedSoundRow = 1;
constexpr unsigned kProlongedSoundCell = 28;

// ー stands in row 1 but takes the last katakana place: row 5's 86 cells fill 0 to 85, and this is
// 87 - 1 = 86.
constexpr std::uint8_t kProlongedSound = kKatakana - 1;

ClassedCharacter Kana(CharacterClass kanaClass, unsigned which) {
  return {kanaClass, static_cast<std::uint8_t>(which)};
}

// The class of JIS X 0208's row `row` and cell `cell`, each from 1 to 94.
ClassedCharacter ClassOfJis(unsigned row, unsigned cell) {
  switch (row) {
    case 1:
      return cell == kProlongedSoundCell ? Kana(Katakana, kProlongedSound)
                                         : ClassedCharacter{Symbol};
    case 2:
      return {Holds(kRow2, cell) ? Symbol : Unassigned};
    case 3:
      return {Holds(kRow3, cell) ? FullWidthAlnum : Unassigned};
    case 4:
      return cell <= kHiragana ? Kana(Hiragana, cell - 1) : ClassedCharacter{Unassigned};
    case 5:
      // Less than, where row 4 has at most: kKatakana counts ー as well, so cell 86 is the last one
      // filled and cell 87 is empty.
      return cell < kKatakana ? Kana(Katakana, cell - 1) : ClassedCharacter{Unassigned};
    case 6:
      return {Holds(kRow6, cell) ? Symbol : Unassigned};
    case 7:
      return {Holds(kRow7, cell) ? Symbol : Unassigned};
    case 8:
      return {cell <= 32 ? Symbol : Unassigned};
    case 13:
      return {Extension};
    default:
      break;
  }
  // Rows 9 to 12, 14 and 15; row 13 has returned above.
  if (row < 16) return {Unassigned};
  if (row <= 46 || (row == 47 && cell <= 51)) return {Kanji1};
  if (row == 47) return {Unassigned};
  if (row <= 83 || (row == 84 && cell <= 6)) return {Kanji2};
  if (row == 84) return {Unassigned};
  return {Extension};  // rows 85–94: the IBM rows and EUC-JP's user area
}

}  // namespace

ClassedCharacter ClassOfHalfWidthKana(unsigned char byte) {
  return Kana(CharacterClass::HalfWidthKana, byte - 0xA1U);
}

ClassedCharacter ClassOfShiftJis(unsigned char lead, unsigned char trail) {
  // From F0 on: the user area and the IBM rows.
  if (lead >= 0xF0) return {Extension};
  // Each lead byte covers two rows, and the leads jump from 9F to E0, which give pairs 30 and 31.
  // Trail bytes leave out 7F, so those from 80 up take off one more. For 82 A0 the pair is 1 and
  // the offset 95: row 2 + 1 + 1 = 4, cell 2, hiragana place 1.
  const unsigned pair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
  const unsigned offset = trail - (trail >= 0x80 ? 0x41 : 0x40);
  return ClassOfJis(2 * pair + 1 + offset / 94, offset % 94 + 1);
}

ClassedCharacter ClassOfEucJp(unsigned char first, unsigned char second) {
  if (first == 0x8E) return ClassOfHalfWidthKana(second);
  // The whole set is one class, so `second` does not matter.
  if (first == 0x8F) return {JisX0212};
  return ClassOfJis(first - 0xA0U, second - 0xA0U);
}

ClassedCharacter ClassOfCodePoint(char32_t code) {
  if (code >= 0xFF61 && code <= 0xFF9F) return Kana(CharacterClass::HalfWidthKana, code - 0xFF61);
  if ((code >= 0xFF10 && code <= 0xFF19) || (code >= 0xFF21 && code <= 0xFF3A) ||
      (code >= 0xFF41 && code <= 0xFF5A)) {
    return {FullWidthAlnum};
  }
  // Rows 4 and 5 hold the kana in Unicode's order.
  if (code >= 0x3041 && code < 0x3041 + kHiragana) return Kana(Hiragana, code - 0x3041);
  if (code >= 0x30A1 && code < 0x30A1 + kKatakana - 1) return Kana(Katakana, code - 0x30A1);
  if (code == 0x30FC) return Kana(Katakana, kProlongedSound);
  // Without a table of JIS X 0208, every unified ideograph counts as one of the first level.
  if ((code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF)) return {Kanji1};
  if (code >= 0xF900 && code <= 0xFAFF) return {Extension};
  if ((code >= 0xAC00 && code <= 0xD7AF) || (code >= 0x1100 && code <= 0x11FF) ||
      (code >= 0x3130 && code <= 0x318F)) {
    return {Hangul};
  }
  // These ranges also span kana and full-width letters, so this test must stay below theirs: FF21
  // has already returned as FullWidthAlnum, while FF01 gets here.
  if ((code >= 0x3000 && code <= 0x303F) || (code >= 0xFF00 && code <= 0xFFEF) ||
      (code >= 0x2010 && code <= 0x27BF) || (code >= 0x0391 && code <= 0x0451) || code == 0x00A7 ||
      code == 0x00A8 || code == 0x00B0 || code == 0x00B1 || code == 0x00B4 || code == 0x00B6 ||
      code == 0x00D7 || code == 0x00F7 || (code >= 0x3099 && code <= 0x30FF)) {
    return {Symbol};
  }
  if (code >= 0x3200 && code <= 0x33FF) return {Extension};
  return {Other};
}
