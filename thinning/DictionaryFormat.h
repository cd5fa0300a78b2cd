#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// How the dictionary text format is spelled in one encoding: the byte sequences of the
// markers the entry line filter acts on, and the rule that tells how long a line's lead
// mark is. The thinning code knows nothing else of an encoding; the same code runs on
// either format.
struct DictionaryFormat {
  std::string_view GroupOpen;   // ｛
  std::string_view GroupClose;  // ｝
  // 【発: the start of 【発音】, and of every label that counts as a pronunciation label.
  std::string_view LabelStart;
  // The mark that opens a dictionary's entry lines, ■. The rules never examine it.
  std::string_view EntryMark;
  // The length of the lead mark, by the line's first byte.
  std::array<unsigned char, 256> LeadMarkLengths;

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

}  // namespace dictionary_format

inline constexpr DictionaryFormat kShiftJisFormat{
    .GroupOpen = "\x81\x6F",
    .GroupClose = "\x81\x70",
    .LabelStart = "\x81\x79\x94\xAD",
    .EntryMark = "\x81\xA1",
    .LeadMarkLengths = dictionary_format::TwoByteLeadMarks(),
};

inline constexpr DictionaryFormat kUtf8Format{
    .GroupOpen = "\xEF\xBD\x9B",
    .GroupClose = "\xEF\xBD\x9D",
    .LabelStart = "\xE3\x80\x90\xE7\x99\xBA",
    .EntryMark = "\xE2\x96\xA0",
    .LeadMarkLengths = dictionary_format::FirstCharacterLeadMarks(),
};
