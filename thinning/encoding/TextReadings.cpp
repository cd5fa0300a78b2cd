/*
 * Scores the same bytes as Japanese text in UTF-8, EUC-JP or Shift_JIS, so that the readings can
 * be compared. Read does the walking for the three public functions, which hand it their
 * encoding's rules as two functions: one gives a character's length and byte ranges from its first
 * byte, the other its class. The score sums weights for one class following another, a correction
 * for the particular kana and a penalty for invalid bytes. No state is kept between calls.
 */
#include "thinning/encoding/TextReadings.h"

#include "thinning/encoding/weights/JapaneseWeights.h"

namespace {

// What an invalid byte costs a reading: far less likely than any character.
constexpr std::int64_t kInvalidByteWeight = -24 * kNat;

// Unsigned, as a plain char may be signed and 0x81 would then compare as less than 0x80.
unsigned char ByteAt(std::string_view text, std::size_t k) {
  return static_cast<unsigned char>(text[k]);
}

bool Within(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// What one character beyond ASCII is: its length, or 0 when its first byte cannot begin
// one, and which of its bytes a following byte must fit.
struct CharacterShape {
  std::size_t Length = 0;
  // `index` counts from the first byte, which is 0, so Read asks from 1 on; never called for a
  // length of 1.
  bool (*Fits)(std::size_t index, unsigned char first, unsigned char byte) = nullptr;
};

// What a kana adds to its class's weight: how much likelier it is than the average kana
// of its class.
std::int64_t KanaWeight(ClassedCharacter character) {
  switch (character.Class) {
    case CharacterClass::Hiragana:
      return kHiraganaWeights[character.Kana];
    case CharacterClass::Katakana:
      return kKatakanaWeights[character.Kana];
    case CharacterClass::HalfWidthKana:
      return kHalfWidthKanaWeights[character.Kana];
    default:
      return 0;
  }
}

// Reads `text` character by character, each shaped by `shape` from its first byte and
// classed by `classOf` from its bytes; an invalid byte is passed over alone.
template <class Shape, class ClassOf>
TextReading Read(std::string_view text, bool more, Shape shape, ClassOf classOf) {
  TextReading reading;
  // The first character has no predecessor, so it is weighed as if it followed ASCII of this
  // class.
  auto previous = static_cast<std::size_t>(CharacterClass::AsciiOther);
  const auto add = [&](ClassedCharacter character) {
    const auto current = static_cast<std::size_t>(character.Class);
    const std::int64_t weight = kJapaneseWeights[previous][current] + KanaWeight(character);
    reading.Score += weight;
    previous = current;
    return weight;
  };
  // `previous` stays as it is, so the next character is weighed against the last one read whole.
  const auto invalidAt = [&](std::size_t k) {
    ++reading.Invalid;
    if (!reading.FirstInvalid) reading.FirstInvalid = k;
    reading.Score += kInvalidByteWeight;
    reading.ScoreBeyondAscii += kInvalidByteWeight;
  };
  for (std::size_t k = 0; k < text.size();) {
    const unsigned char first = ByteAt(text, k);
    if (first < 0x80) {
      // ASCII counts in Score and as the next character's predecessor, but not in Characters,
      // Classes or ScoreBeyondAscii.
      add({ClassOfAscii(first)});
      ++k;
      continue;
    }
    const CharacterShape character = shape(first);
    if (character.Length == 0) {
      invalidAt(k++);
      continue;
    }
    std::size_t t = 1;
    while (t < character.Length && k + t < text.size() &&
           character.Fits(t, first, ByteAt(text, k + t))) {
      ++t;
    }
    // A character cut by the end of a text that goes on counts but adds no class or score, its
    // bytes being incomplete. Shift_JIS 82 A0 82 gives two characters with `more`, and one
    // character and one invalid byte without.
    if (t == character.Length || (k + t == text.size() && more)) {
      ++reading.Characters;
      if (t == character.Length) {
        const ClassedCharacter classed = classOf(text.substr(k, t));
        ++reading.Classes[static_cast<std::size_t>(classed.Class)];
        reading.ScoreBeyondAscii += add(classed);
      }
      k += t;
    } else {
      // Only the first byte is given up, since the one that did not fit may begin a character: in
      // UTF-8, E3 41 is an invalid byte, then the letter A.
      invalidAt(k++);
    }
  }
  return reading;
}

}  // namespace

TextReading ReadAsUtf8(std::string_view text, bool more) {
  return Read(
      text, more,
      [](unsigned char first) -> CharacterShape {
        // C0 and C1 could begin only overlong forms, and F5 up only codes past U+10FFFF.
        const std::size_t length = Within(first, 0xC2, 0xDF)   ? 2
                                   : Within(first, 0xE0, 0xEF) ? 3
                                   : Within(first, 0xF0, 0xF4) ? 4
                                                               : 0;
        return {length, [](std::size_t index, unsigned char lead, unsigned char byte) {
                  if (index > 1) return Within(byte, 0x80, 0xBF);
                  // The second byte rules out overlong forms, surrogates and what is past U+10FFFF.
                  switch (lead) {
                    case 0xE0:
                      return Within(byte, 0xA0, 0xBF);
                    case 0xED:
                      return Within(byte, 0x80, 0x9F);
                    case 0xF0:
                      return Within(byte, 0x90, 0xBF);
                    case 0xF4:
                      return Within(byte, 0x80, 0x8F);
                    default:
                      return Within(byte, 0x80, 0xBF);
                  }
                }};
      },
      [](std::string_view character) {
        const auto byte = [&](std::size_t k) { return ByteAt(character, k); };
        // The mask keeps the first byte's payload: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. E3 81 82 gives 3, then 0xC1, then 0x3042.
        char32_t code = byte(0) & (0x3F >> (character.size() - 1));
        for (std::size_t k = 1; k < character.size(); ++k) code = (code << 6) | (byte(k) & 0x3F);
        return ClassOfCodePoint(code);
      });
}

TextReading ReadAsEucJp(std::string_view text, bool more) {
  return Read(
      text, more,
      [](unsigned char first) -> CharacterShape {
        const std::size_t length = first == 0x8F                                ? 3
                                   : first == 0x8E || Within(first, 0xA1, 0xFE) ? 2
                                                                                : 0;
        return {length, [](std::size_t, unsigned char lead, unsigned char byte) {
                  // 8E introduces a half-width kana, whose byte goes no higher than DF.
                  return lead == 0x8E ? Within(byte, 0xA1, 0xDF) : Within(byte, 0xA1, 0xFE);
                }};
      },
      [](std::string_view character) {
        // For a three-byte character, 8F and the byte after it decide the class; the third byte is
        // only checked for its range.
        return ClassOfEucJp(ByteAt(character, 0), ByteAt(character, 1));
      });
}

TextReading ReadAsShiftJis(std::string_view text, bool more) {
  return Read(
      text, more,
      [](unsigned char first) -> CharacterShape {
        // A1 to DF are half-width kana, whole in one byte, and split the first bytes of two-byte
        // characters into two ranges.
        const std::size_t length = Within(first, 0xA1, 0xDF)                                ? 1
                                   : Within(first, 0x81, 0x9F) || Within(first, 0xE0, 0xFC) ? 2
                                                                                            : 0;
        return {length, [](std::size_t, unsigned char, unsigned char byte) {
                  // The second byte may be an ASCII value: 83 5C is one character, and its 5C is
                  // not read as a backslash.
                  return Within(byte, 0x40, 0x7E) || Within(byte, 0x80, 0xFC);
                }};
      },
      [](std::string_view character) {
        return character.size() == 1 ? ClassOfHalfWidthKana(ByteAt(character, 0))
                                     : ClassOfShiftJis(ByteAt(character, 0), ByteAt(character, 1));
      });
}
