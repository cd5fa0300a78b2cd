#include "thinning/encoding/SourceEncoding.h"

#include <algorithm>
#include <array>

#include "thinning/ByteStreams.h"
#include "thinning/encoding/TextReadings.h"

namespace {

constexpr char kEscape = '\x1B';

// NULs at each offset of the text's four-byte (or two-byte) units.
template <std::size_t unit>
std::array<std::size_t, unit> NulsByOffset(std::string_view block) {
  std::array<std::size_t, unit> nuls{};
  for (std::size_t k = 0; k < block.size(); ++k) {
    if (block[k] == '\0') ++nuls[k % unit];
  }
  return nuls;
}

// UTF-32 text of this format is mostly of the first plane: two NULs in every unit at the
// same offsets (its high bytes), a third for ASCII, and the low byte hardly ever NUL.
bool HasUtf32NulPattern(std::string_view block) {
  const std::size_t units = block.size() / 4;
  if (units == 0) return false;
  const auto nuls = NulsByOffset<4>(block.substr(0, units * 4));
  const auto full = [&](std::size_t offset) { return nuls[offset] * 8 >= units * 7; };
  const auto rare = [&](std::size_t offset) { return nuls[offset] * 4 <= units; };
  return (full(2) && full(3) && rare(0)) || (full(0) && full(1) && rare(3));
}

// UTF-16 text of this format holds ASCII spaces, colons and line ends: a NUL on one side
// of many of its byte pairs, and its line ends spelled 0A 00 (little-endian) or 00 0A (big).
// Shift_JIS text holds no NULs but by accident.
bool HasUtf16NulPattern(std::string_view block) {
  const auto nuls = NulsByOffset<2>(block);
  // NULs at odd offsets are the high bytes of little-endian ASCII.
  const std::size_t highSide = nuls[1] >= nuls[0] ? 1 : 0;
  const std::size_t onHighSide = nuls[highSide];
  const std::size_t onOtherSide = nuls[1 - highSide];
  if (onHighSide == 0 || onHighSide * 8 < block.size() / 2 || onOtherSide * 4 > onHighSide) {
    return false;
  }
  const std::size_t lineEnd = block.find('\n');
  if (lineEnd == std::string_view::npos) return true;
  const std::size_t pairStart = lineEnd - lineEnd % 2;
  const std::size_t other = highSide == 1 ? pairStart + 1 : pairStart;
  return lineEnd % 2 != highSide && other < block.size() && block[other] == '\0';
}

std::optional<EncodingDecision> DecideFromMarks(std::string_view block) {
  using enum TextEncoding;
  constexpr auto kMark = EncodingBasis::ByteOrderMark;
  if (block.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
      block.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    return EncodingDecision{Utf32, kMark};
  }
  if (block.starts_with("\xFF\xFE") || block.starts_with("\xFE\xFF")) {
    return EncodingDecision{Utf16, kMark};
  }
  if (block.starts_with(kUtf8Mark)) return EncodingDecision{Utf8, kMark, true};
  // The usual case, told by one fast search.
  if (block.find('\0') == std::string_view::npos) return std::nullopt;
  if (HasUtf32NulPattern(block)) return EncodingDecision{Utf32, EncodingBasis::Content};
  if (HasUtf16NulPattern(block)) return EncodingDecision{Utf16, EncodingBasis::Content};
  return std::nullopt;
}

// ESC $ designates a two-byte set, ESC ( I and ESC ( J the one-byte sets of ISO-2022-JP.
bool DesignatesCharacterSet(std::string_view text, std::size_t k) {
  const std::string_view rest = text.substr(k + 1);
  return rest.starts_with('$') || rest.starts_with("(I") || rest.starts_with("(J");
}

// How a reading must look for the text to be in that encoding: stray bytes are allowed,
// in a small share of the characters.
bool Plausible(const TextReading& reading, std::size_t characterPerInvalid) {
  return reading.Characters > 0 && reading.Invalid * characterPerInvalid <= reading.Characters;
}

// Control bytes that no text holds: all below the space but tab, line and page ends and
// ESC, and DEL.
bool IsBinary(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\v' && byte != '\f' &&
          byte != '\r' && byte != kEscape) ||
         byte == 0x7F;
}

// Fewer bytes than this that are not text, not valid Shift_JIS or alone between ASCII are
// too few to refuse a text for: a stray byte or two in ASCII text thins as Shift_JIS as it
// always has.
constexpr std::size_t kEvidenceToRefuse = 4;

EncodingDecision FromContent(TextEncoding encoding, const TextReading& reading,
                             std::uint64_t offset) {
  EncodingDecision decision{encoding, EncodingBasis::Content};
  if (reading.FirstInvalid) decision.FirstInvalidAt = offset + *reading.FirstInvalid;
  return decision;
}

}  // namespace

std::size_t FindTellingByte(std::string_view text) {
  const auto telling = [&](std::size_t k) {
    const char byte = text[k];
    return (byte & 0x80) != 0 || (byte == kEscape && DesignatesCharacterSet(text, k));
  };
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (telling(k)) return k;
  }
  return std::string_view::npos;
}

EncodingDecision DecideFromContent(std::string_view window, bool more, std::uint64_t offset) {
  using enum TextEncoding;
  std::size_t high = 0;      // bytes beyond ASCII
  std::size_t adjacent = 0;  // of them, those followed by another
  std::size_t alone = 0;     // those with ASCII on both sides
  std::size_t binary = 0;    // control bytes no text holds
  std::size_t designations = 0;
  for (std::size_t k = 0; k < window.size(); ++k) {
    const auto byte = static_cast<unsigned char>(window[k]);
    if (byte >= 0x80) {
      ++high;
      const bool highAfter = k + 1 < window.size() && (window[k + 1] & 0x80) != 0;
      const bool highBefore = k > 0 && (window[k - 1] & 0x80) != 0;
      if (highAfter) ++adjacent;
      if (!highAfter && !highBefore) ++alone;
    } else if (IsBinary(byte)) {
      ++binary;
    } else if (window[k] == kEscape && DesignatesCharacterSet(window, k)) {
      ++designations;
    }
  }
  const EncodingDecision unrecognised{Unrecognised, EncodingBasis::Content};
  if (binary >= kEvidenceToRefuse && binary * 32 > window.size()) return unrecognised;
  // A 7-bit text that switches character sets by escape sequences.
  if (high == 0 && designations > 0) return {Iso2022Jp, EncodingBasis::Content};

  // UTF-8 is seldom valid by accident: it goes first.
  const TextReading utf8 = ReadAsUtf8(window, more);
  if (Plausible(utf8, 8)) return FromContent(Utf8, utf8, offset);
  // Shift_JIS and EUC-JP read each other's text with few errors; what tells them apart is
  // that Japanese text in Shift_JIS is mostly two-byte characters, many with a second byte
  // beyond ASCII, while EUC-JP text read as Shift_JIS is mostly half-width kana, and a
  // Latin-1 text's accented letters stand alone between ASCII bytes.
  const TextReading shiftJis = ReadAsShiftJis(window, more);
  const TextReading eucJp = ReadAsEucJp(window, more);
  const bool shiftJisPlausible = Plausible(shiftJis, 4) && adjacent * 4 >= high;
  const bool eucJpPlausible = Plausible(eucJp, 8);
  const std::size_t twoByte = shiftJis.Characters - shiftJis.HalfWidthKana;
  if (eucJpPlausible && (!shiftJisPlausible || shiftJis.HalfWidthKana > twoByte)) {
    return FromContent(EucJp, eucJp, offset);
  }
  if (shiftJisPlausible || shiftJis.Invalid + alone + binary < kEvidenceToRefuse) {
    return FromContent(ShiftJis, shiftJis, offset);
  }
  return unrecognised;
}

std::optional<EncodingDecision> DecideEncoding(std::string_view start, bool more,
                                               EncodingChoice choice) {
  using enum TextEncoding;
  switch (choice) {
    case EncodingChoice::ShiftJis:
      return EncodingDecision{ShiftJis};
    case EncodingChoice::Utf8:
      return EncodingDecision{Utf8, EncodingBasis::Named, start.starts_with(kUtf8Mark)};
    case EncodingChoice::EucJp:
      return EncodingDecision{EucJp};
    case EncodingChoice::Auto:
      break;
  }
  if (auto marked = DecideFromMarks(start)) return marked;
  const std::size_t endOfText = start.find(kEndOfText);
  const std::string_view text = start.substr(0, endOfText);
  const bool moreText = more && endOfText == std::string_view::npos;
  const std::size_t telling = FindTellingByte(text);
  if (telling == std::string_view::npos) {
    if (moreText) return std::nullopt;
    return EncodingDecision{ShiftJis, EncodingBasis::AsciiOnly};
  }
  const std::string_view window = text.substr(telling, kDecisionWindow);
  return DecideFromContent(window, moreText || telling + window.size() < text.size(), telling);
}

const char* NameOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::ShiftJis:
      return "Shift_JIS";
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::EucJp:
      return "EUC-JP";
    case TextEncoding::Utf16:
      return "UTF-16";
    case TextEncoding::Utf32:
      return "UTF-32";
    case TextEncoding::Iso2022Jp:
      return "ISO-2022-JP";
    case TextEncoding::Unrecognised:
      break;
  }
  return "?";
}
