#include "thinning/encoding/ForeignText.h"

#include <cstddef>

namespace {

using enum CharacterClass;

// A reading whose characters beyond ASCII score less than this on average, in 1/256 nats,
// is not Japanese text: Japanese text in the right encoding scores above it even in one
// short line of symbols, kanji of the second level or cp932's rows.
constexpr std::int64_t kForeignAverage = -15 * kNat;
// This many kanji or more and next to no kana: Chinese or Korean, not Japanese.
constexpr std::size_t kManyKanji = 24;
// From this many kanji without kana on, their rows tell Chinese and Korean: a quarter of
// them of the second level, as GB2312's common characters read in EUC-JP (kana-less lines
// of Debian's Japanese manual pages never show that, but a short dictionary entry may:
// 輻輳制御, half), or all in the first rows, words spaced, as hangul reads (音楽 写真).
constexpr std::size_t kKanjiForTheirShare = 8;

unsigned char ByteAt(std::string_view text, std::size_t k) {
  return static_cast<unsigned char>(text[k]);
}

bool Within(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

bool IsAsciiLetter(unsigned char byte) { return Within(byte, 'A', 'Z') || Within(byte, 'a', 'z'); }

std::size_t Kana(const TextReading& reading) {
  return reading.Count(Hiragana) + reading.Count(Katakana) + reading.Count(HalfWidthKana);
}

std::size_t Kanji(const TextReading& reading) {
  return reading.Count(Kanji1) + reading.Count(Kanji2) + reading.Count(JisX0212) +
         reading.Count(Extension) + reading.Count(Unassigned);
}

// Many kanji, most of the characters, and next to no kana, as in Chinese text, or in
// Korean text read as EUC-JP.
bool KanjiWithoutKana(const TextReading& reading) {
  const std::size_t kanji = Kanji(reading);
  return kanji >= kManyKanji && kanji * 2 > reading.Characters && Kana(reading) * 32 < kanji;
}

bool ScoresAsJapanese(const TextReading& reading) {
  const std::size_t characters = reading.Characters + reading.Invalid;
  return characters == 0 ||
         reading.ScoreBeyondAscii >= kForeignAverage * static_cast<std::int64_t>(characters);
}

// How a text reads in a two-byte encoding of China, Korea or Taiwan: characters whose first
// byte is `lead` and second byte fits `trail`, and, for GB18030, four-byte ones.
struct DoubleByteReading {
  std::size_t characters = 0;
  std::size_t invalid = 0;
  std::size_t fourByte = 0;
  std::size_t hangulLeads = 0;  // EUC-KR's hangul rows, B0–C8
  std::size_t letterLeads = 0;  // all its rows of letters, from B0 up
  std::size_t asciiTrails = 0;  // second bytes 40–7E
};

template <class Trail>
DoubleByteReading ReadDoubleByte(std::string_view text, unsigned char lowLead,
                                 unsigned char highLead, Trail trail, bool fourByteForms) {
  DoubleByteReading reading;
  for (std::size_t k = 0; k < text.size();) {
    const unsigned char lead = ByteAt(text, k);
    if (lead < 0x80) {
      ++k;
      continue;
    }
    const bool leads = Within(lead, lowLead, highLead) && k + 1 < text.size();
    if (leads && trail(ByteAt(text, k + 1))) {
      ++reading.characters;
      if (Within(lead, 0xB0, 0xC8)) ++reading.hangulLeads;
      if (lead >= 0xB0) ++reading.letterLeads;
      if (ByteAt(text, k + 1) < 0x80) ++reading.asciiTrails;
      k += 2;
    } else if (leads && fourByteForms && k + 3 < text.size() &&
               Within(ByteAt(text, k + 1), '0', '9') && Within(ByteAt(text, k + 2), 0x81, 0xFE) &&
               Within(ByteAt(text, k + 3), '0', '9')) {
      ++reading.characters;
      ++reading.fourByte;
      k += 4;
    } else {
      // A byte that begins no character here begins one of another encoding: its second
      // byte goes with it, not to begin one here.
      ++reading.invalid;
      k += k + 1 < text.size() && ByteAt(text, k + 1) >= 0x40 ? 2 : 1;
    }
  }
  return reading;
}

// Fewer characters than this are too few to name an encoding by, from its bytes alone.
constexpr std::size_t kCharactersToName = 4;

bool Valid(const DoubleByteReading& reading, std::size_t atLeast = kCharactersToName) {
  return reading.characters >= atLeast && reading.invalid * 16 <= reading.characters;
}

DoubleByteReading ReadAsGb18030(std::string_view text) {
  return ReadDoubleByte(
      text, 0x81, 0xFE,
      [](unsigned char byte) { return Within(byte, 0x40, 0x7E) || Within(byte, 0x80, 0xFE); },
      true);
}

DoubleByteReading ReadAsBig5(std::string_view text) {
  return ReadDoubleByte(
      text, 0xA1, 0xF9,
      [](unsigned char byte) { return Within(byte, 0x40, 0x7E) || Within(byte, 0xA1, 0xFE); },
      false);
}

DoubleByteReading ReadAsEucKr(std::string_view text) {
  return ReadDoubleByte(
      text, 0xA1, 0xFE, [](unsigned char byte) { return Within(byte, 0xA1, 0xFE); }, false);
}

// A European text in Latin-1 or Windows-1252: its bytes beyond ASCII are mostly letters in
// words of ASCII letters, or only signs standing alone between ASCII, and none is one that
// Windows-1252 leaves out.
std::optional<TextEncoding> LatinEncodingOf(std::string_view text) {
  std::size_t high = 0;
  std::size_t accented = 0;  // letters in words
  std::size_t fitting = 0;   // those, and signs that stand alone
  bool windows = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const unsigned char byte = ByteAt(text, k);
    if (byte < 0x80) continue;
    ++high;
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
      return std::nullopt;
    }
    if (byte < 0xA0) windows = true;
    const bool letter = byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
    // What comes before the text is ASCII, taken for a word's letters.
    const bool asciiBefore = k == 0 || ByteAt(text, k - 1) < 0x80;
    const bool asciiAfter = k + 1 < text.size() && ByteAt(text, k + 1) < 0x80;
    const bool afterLetter = k == 0 || IsAsciiLetter(ByteAt(text, k - 1));
    const bool beforeLetter = k + 1 < text.size() && IsAsciiLetter(ByteAt(text, k + 1));
    if (letter && (afterLetter || beforeLetter)) {
      ++accented;
      ++fitting;
    } else if (asciiBefore && asciiAfter) {
      ++fitting;  // a quote, a dash, a sign between ASCII
    }
  }
  // Accented words, or quotes and signs alone and nothing else.
  const bool latin = accented > 0 ? fitting * 2 >= high : fitting >= 2 && fitting == high;
  if (!latin) return std::nullopt;
  return windows ? TextEncoding::Windows1252 : TextEncoding::Latin1;
}

// Hangul, not hanja, for most of the letters; the symbols' rows aside.
bool MostlyHangul(const DoubleByteReading& reading) {
  return reading.hangulLeads > 0 && reading.hangulLeads * 10 >= reading.letterLeads * 9;
}

std::optional<TextEncoding> ChineseEncodingOf(const DoubleByteReading& reading) {
  return reading.fourByte > 0 ? TextEncoding::Gb18030 : TextEncoding::Gbk;
}

// Chinese or Korean text in one of their two-byte encodings.
std::optional<TextEncoding> EastAsianEncodingOf(std::string_view text) {
  const DoubleByteReading korean = ReadAsEucKr(text);
  if (Valid(korean) && MostlyHangul(korean)) return TextEncoding::EucKr;
  const DoubleByteReading chinese = ReadAsGb18030(text);
  // GB18030's four-byte forms, digits between bytes from 81 up, are in no other encoding.
  if (chinese.fourByte > 0 && chinese.invalid == 0) return TextEncoding::Gb18030;
  const DoubleByteReading big5 = ReadAsBig5(text);
  // Big5 leaves out the second bytes 7F–A0 that GBK uses, and GBK has its own four-byte
  // forms: of two valid readings, the one with fewer errors.
  if (Valid(big5) && (!Valid(chinese) || big5.invalid < chinese.invalid)) {
    return TextEncoding::Big5;
  }
  if (Valid(chinese)) return ChineseEncodingOf(chinese);
  return std::nullopt;
}

// Big5 text read as Shift_JIS is half-width kana, some followed by an ASCII byte (Big5's
// second bytes from 40 to 7E), and no Shift_JIS symbol, kana or kanji of the first level,
// whose first bytes Big5 does not use.
bool LooksLikeBig5(std::string_view text) {
  const DoubleByteReading big5 = ReadAsBig5(text);
  return Valid(big5) && big5.asciiTrails > 0;
}

// Codes that JIS leaves empty, in a share of the characters that no stray byte gives, as
// GB2312's full-width punctuation read as EUC-JP gives.
bool ManyUnassigned(const TextReading& reading) {
  const std::size_t unassigned = reading.Count(Unassigned);
  return unassigned > 0 && unassigned * 64 >= reading.Characters;
}

// Hangul read as EUC-JP: kanji of the first level, words spaced as Korean spaces them.
bool HasSpacedWords(std::string_view text) {
  for (std::size_t k = 1; k + 1 < text.size(); ++k) {
    if (text[k] == ' ' && ByteAt(text, k - 1) >= 0xA1 && ByteAt(text, k + 1) >= 0xA1) return true;
  }
  return false;
}

// A text that reads as EUC-JP with kanji and no kana at all: Korean when it is hangul with
// words spaced, Chinese when it holds what Japanese text does not: a code JIS leaves empty
// (as GB2312's full-width comma is), or, over enough kanji, a quarter of the second level.
std::optional<TextEncoding> KanaLessEastAsianOf(std::string_view text, const TextReading& eucJp) {
  if (Kana(eucJp) > 0) return std::nullopt;
  const std::size_t kanji = Kanji(eucJp);
  const DoubleByteReading korean = ReadAsEucKr(text);
  if (kanji >= kKanjiForTheirShare && Valid(korean, 2) && MostlyHangul(korean) &&
      HasSpacedWords(text)) {
    return TextEncoding::EucKr;
  }
  const DoubleByteReading chinese = ReadAsGb18030(text);
  const bool unlikeJapanese = eucJp.Count(Unassigned) > 0 ||
                              (kanji >= kKanjiForTheirShare && eucJp.Count(Kanji2) * 4 >= kanji);
  if (kanji >= 4 && Valid(chinese, 2) && unlikeJapanese) return ChineseEncodingOf(chinese);
  return std::nullopt;
}

}  // namespace

std::optional<TextEncoding> ForeignEncodingOf(std::string_view text, const TextReading* best,
                                              TextEncoding encoding) {
  // In UTF-8 every script has its own characters: only Chinese and Korean are told, and
  // other text thins as it always has.
  if (best && encoding == TextEncoding::Utf8) {
    if (best->Count(Hangul) > Kana(*best) + Kanji(*best)) return TextEncoding::KoreanInUtf8;
    if (KanjiWithoutKana(*best)) return TextEncoding::ChineseInUtf8;
    return std::nullopt;
  }
  // GB2312 and EUC-KR read as EUC-JP: only their kanji and hangul tell them.
  const bool eucJp = best && encoding == TextEncoding::EucJp;
  if (eucJp) {
    if (auto kanaLess = KanaLessEastAsianOf(text, *best)) return kanaLess;
  }
  // Big5 reads as Shift_JIS.
  if (best && encoding == TextEncoding::ShiftJis && LooksLikeBig5(text)) {
    return TextEncoding::Big5;
  }
  // European text reads as Shift_JIS or as nothing; Japanese text never shows its pattern.
  if (encoding != TextEncoding::EucJp || !best) {
    if (auto latin = LatinEncodingOf(text)) return latin;
  }
  // In Shift_JIS an empty code is a stray pair, as a Japanese text may hold.
  const bool unlikeJapanese = eucJp && (KanjiWithoutKana(*best) || ManyUnassigned(*best));
  if (best && !unlikeJapanese && ScoresAsJapanese(*best)) return std::nullopt;
  return EastAsianEncodingOf(text);
}
