// thinning/text/, the dictionary text as bytes (its format, streams and line pieces); may
// include ThinningError.h and MessageLanguage.h of thinning/.
// The dictionary format's owner: how entry lines are spelled, in each encoding and in all alike.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace dictionary_format {

// What every encoding spells alike, in ASCII: the separator between an entry's head and
// its body, and the bytes that end the headword where they follow a space, the
// separator's colon or the opening brace of a tag.
inline constexpr std::string_view kSeparator = " : ";
inline constexpr char kSeparatorColon = kSeparator[1];
inline constexpr char kTagOpen = '{';

}  // namespace dictionary_format

// How the dictionary text format is spelled in one encoding: the byte sequences of the
// markers the entry line filter acts on, the rule that tells how long a line's lead mark
// is, and where a marker may stand. The thinning code knows nothing else of an encoding;
// the same code runs on every format.
struct DictionaryFormat {
  std::string_view GroupOpen;   // ｛
  std::string_view GroupClose;  // ｝
  // 【発: the start of 【発音】, and of every label that counts as a pronunciation label.
  std::string_view LabelStart;
  // The mark that opens a dictionary's entry lines, ■. The rules never examine it.
  std::string_view EntryMark;
  // The length of the lead mark, by the line's first byte.
  std::array<unsigned char, 256> LeadMarkLengths;
  // Whether a marker counts only where a character begins (EUC-JP, whose trail bytes can
  // spell a marker's first byte). Shift_JIS counts a marker at any byte, also at a trail
  // byte, as its dictionaries always have; in UTF-8 no marker can start inside a character.
  bool MarkersAtCharacterStarts = false;
  // Whether markers at a character's second byte are counted, so that the person hears of
  // them: Shift_JIS, the one format where they act.
  bool CountsMarkersAtTrailBytes = false;

  // The lead mark is never longer than the line.
  std::size_t LeadMarkLength(std::string_view line) const {
    if (line.empty()) return 0;
    return std::min<std::size_t>(LeadMarkLengths[static_cast<unsigned char>(line[0])], line.size());
  }
};

namespace dictionary_format {

// Shift_JIS: the lead mark is always two bytes, whatever they are.
constexpr std::array<unsigned char, 256> TwoByteLeadMarks() {
  std::array<unsigned char, 256> lengths{};
  lengths.fill(2);
  return lengths;
}

// UTF-8: the lead mark is the line's first character, its length told by its first byte.
constexpr std::array<unsigned char, 256> FirstCharacterLeadMarks() {
  std::array<unsigned char, 256> lengths{};
  for (std::size_t byte = 0; byte < lengths.size(); ++byte) {
    lengths[byte] = byte >= 0xF0 && byte <= 0xF7   ? 4
                    : byte >= 0xE0 && byte <= 0xEF ? 3
                    : byte >= 0xC0 && byte <= 0xDF ? 2
                                                   : 1;
  }
  return lengths;
}

// EUC-JP: the lead mark is the line's first character: two bytes from A1 up and after the
// single shift 8E, three after 8F (JIS X 0212), one for ASCII and any other byte.
constexpr std::array<unsigned char, 256> EucJpLeadMarks() {
  std::array<unsigned char, 256> lengths{};
  for (std::size_t byte = 0; byte < lengths.size(); ++byte) {
    lengths[byte] = byte == 0x8F ? 3 : byte == 0x8E || byte >= 0xA1 ? 2 : 1;
  }
  return lengths;
}

}  // namespace dictionary_format

namespace euc_jp {

// The bytes of the two-byte set, which are both the first and the second byte of its
// characters: A1–FE, and FF, which is no EUC-JP, paired the same way.
constexpr bool InTwoByteSet(char byte) { return static_cast<unsigned char>(byte) >= 0xA1; }

// Whether byte k of `line`, a byte of the two-byte set that the next byte also belongs to,
// begins a character when the line is read from its start: a character is two bytes of
// the set, or 8E and one, or 8F and two; any other byte stands alone. So every byte
// outside the set begins a character, and the run of set bytes after it pairs up from
// its start (past the one or two that 8E or 8F take).
inline bool StartsCharacter(const char* line, std::size_t k) {
  std::size_t runStart = k;
  while (runStart > 0 && InTwoByteSet(line[runStart - 1])) --runStart;
  std::size_t firstPair = runStart;
  if (runStart > 0) {
    const auto before = static_cast<unsigned char>(line[runStart - 1]);
    firstPair += before == 0x8E ? 1 : before == 0x8F ? 2 : 0;
  }
  return k >= firstPair && (k - firstPair) % 2 == 0;
}

}  // namespace euc_jp

namespace shift_jis {

// The first bytes of two-byte characters, 81–9F and E0–FC, cp932's extension rows
// included; each of them is also a valid second byte.
constexpr bool IsLeadByte(char byte) {
  return static_cast<unsigned char>(static_cast<unsigned char>(byte) ^ 0x20) - 0xA1U < 0x3CU;
}

// Whether byte k of `line` (k > 0) is the second byte of a two-byte character when the line
// is read from its start: a byte that cannot begin one ends the character before it, and
// the first bytes after it pair up. Mostly told by the byte before it alone.
inline bool IsTrailByte(const char* line, std::size_t k) {
  if (!IsLeadByte(line[k - 1])) return false;
  std::size_t leads = 1;
  while (leads < k && IsLeadByte(line[k - 1 - leads])) ++leads;
  return leads % 2 == 1;
}

}  // namespace shift_jis

inline constexpr DictionaryFormat kShiftJisFormat{
    .GroupOpen = "\x81\x6F",
    .GroupClose = "\x81\x70",
    .LabelStart = "\x81\x79\x94\xAD",
    .EntryMark = "\x81\xA1",
    .LeadMarkLengths = dictionary_format::TwoByteLeadMarks(),
    .CountsMarkersAtTrailBytes = true,
};

inline constexpr DictionaryFormat kUtf8Format{
    .GroupOpen = "\xEF\xBD\x9B",
    .GroupClose = "\xEF\xBD\x9D",
    .LabelStart = "\xE3\x80\x90\xE7\x99\xBA",
    .EntryMark = "\xE2\x96\xA0",
    .LeadMarkLengths = dictionary_format::FirstCharacterLeadMarks(),
};

inline constexpr DictionaryFormat kEucJpFormat{
    .GroupOpen = "\xA1\xD0",
    .GroupClose = "\xA1\xD1",
    .LabelStart = "\xA1\xDA\xC8\xAF",
    .EntryMark = "\xA2\xA3",
    .LeadMarkLengths = dictionary_format::EucJpLeadMarks(),
    .MarkersAtCharacterStarts = true,
};
