#include "thinning/encoding/SourceEncoding.h"

#include <algorithm>
#include <array>
#include <vector>

#include "thinning/encoding/ForeignText.h"
#include "thinning/encoding/TextReadings.h"
#include "thinning/text/ByteStreams.h"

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

// UTF-32 or UTF-16 text that begins where the first NUL stands, after text of another
// encoding or ASCII however long; a few NULs at least, as no stray NUL shows a pattern.
std::optional<TextEncoding> WideUnicodeFromFirstNul(std::string_view text) {
  const std::size_t firstNul = text.find('\0');
  if (firstNul == std::string_view::npos) return std::nullopt;
  const std::string_view wide = text.substr(firstNul);
  if (static_cast<std::size_t>(std::count(wide.begin(), wide.end(), '\0')) < 8) {
    return std::nullopt;
  }
  if (HasUtf32NulPattern(wide)) return TextEncoding::Utf32;
  if (HasUtf16NulPattern(wide)) return TextEncoding::Utf16;
  return std::nullopt;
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
  if (auto wide = WideUnicodeFromFirstNul(block))
    return EncodingDecision{*wide, EncodingBasis::Content};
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

// Fewer bytes than this that are not text or not valid Shift_JIS are too few to refuse a
// text for: a stray byte or two in ASCII text thins as Shift_JIS as it always has.
constexpr std::size_t kEvidenceToRefuse = 4;

// Readings whose scores differ by less than this, in 1/256 nats, are too close to tell
// apart: Shift_JIS goes before EUC-JP then, as it always has.
constexpr std::int64_t kCloseScores = 2 * kNat;
// UTF-8 is seldom valid by accident, but its readings of other scripts score low as
// Japanese text: it goes first when it scores less than this below the best.
constexpr std::int64_t kUtf8Precedence = 8 * kNat;

// What a text shows of its encoding.
struct Evidence {
  std::size_t size = 0;
  std::size_t high = 0;    // bytes beyond ASCII
  std::size_t binary = 0;  // control bytes no text holds
  std::size_t designations = 0;
  TextReading utf8, shiftJis, eucJp;

  Evidence& operator+=(const Evidence& more) {
    size += more.size;
    high += more.high;
    binary += more.binary;
    designations += more.designations;
    utf8 += more.utf8;
    shiftJis += more.shiftJis;
    eucJp += more.eucJp;
    return *this;
  }
};

Evidence Gather(std::string_view text, bool more) {
  Evidence evidence;
  evidence.size = text.size();
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte >= 0x80) {
      ++evidence.high;
    } else if (IsBinary(byte)) {
      ++evidence.binary;
    } else if (text[k] == kEscape && DesignatesCharacterSet(text, k)) {
      ++evidence.designations;
    }
  }
  evidence.utf8 = ReadAsUtf8(text, more);
  evidence.shiftJis = ReadAsShiftJis(text, more);
  evidence.eucJp = ReadAsEucJp(text, more);
  return evidence;
}

// The reading of `encoding`, one the run thins.
const TextReading& ReadingOf(const Evidence& evidence, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8    ? evidence.utf8
         : encoding == TextEncoding::EucJp ? evidence.eucJp
                                           : evidence.shiftJis;
}

// An encoding the text is plausible in, with its reading's score.
struct Candidate {
  TextEncoding encoding;
  std::int64_t score;
};

// The encodings the text is plausible in, in the order that wins a close call: UTF-8,
// seldom valid by accident, then Shift_JIS, then EUC-JP.
std::vector<Candidate> CandidatesOf(const Evidence& evidence) {
  using enum TextEncoding;
  std::vector<Candidate> candidates;
  if (Plausible(evidence.utf8, 8)) candidates.push_back({Utf8, evidence.utf8.Score});
  if (Plausible(evidence.shiftJis, 4)) candidates.push_back({ShiftJis, evidence.shiftJis.Score});
  if (Plausible(evidence.eucJp, 8)) candidates.push_back({EucJp, evidence.eucJp.Score});
  return candidates;
}

EncodingDecision Decide(const Evidence& evidence, std::string_view text) {
  using enum TextEncoding;
  constexpr auto kContent = EncodingBasis::Content;
  if (evidence.binary >= kEvidenceToRefuse && evidence.binary * 32 > evidence.size) {
    return EncodingDecision{Unrecognised, kContent};
  }
  // A 7-bit text that switches character sets by escape sequences.
  if (evidence.high == 0 && evidence.designations > 0) return EncodingDecision{Iso2022Jp, kContent};
  const std::vector<Candidate> candidates = CandidatesOf(evidence);
  if (candidates.empty()) {
    if (auto foreign = ForeignEncodingOf(text, nullptr, ShiftJis)) {
      return EncodingDecision{*foreign, kContent};
    }
    if (evidence.shiftJis.Invalid + evidence.binary < kEvidenceToRefuse) {
      return EncodingDecision{ShiftJis, kContent};
    }
    return EncodingDecision{Unrecognised, kContent};
  }
  // The best score wins, unless one earlier in the order is close behind it.
  const auto best =
      std::max_element(candidates.begin(), candidates.end(),
                       [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  const auto chosen = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
    return best->score - c.score < (c.encoding == Utf8 ? kUtf8Precedence : kCloseScores);
  });
  EncodingDecision decision{chosen->encoding, kContent};
  for (const Candidate& other : candidates) {
    if (other.encoding != chosen->encoding && chosen->score - other.score < kCloseScores) {
      decision.CloseRival = other.encoding;
      break;
    }
  }
  if (auto foreign =
          ForeignEncodingOf(text, &ReadingOf(evidence, chosen->encoding), chosen->encoding)) {
    return EncodingDecision{*foreign, kContent};
  }
  return decision;
}

EncodingDecision DecisionOf(const Evidence& evidence, std::string_view text, std::uint64_t offset) {
  EncodingDecision decision = Decide(evidence, text);
  if (CanThin(decision.Encoding)) {
    const TextReading& reading = ReadingOf(evidence, decision.Encoding);
    if (reading.FirstInvalid) decision.FirstInvalidAt = offset + *reading.FirstInvalid;
  }
  return decision;
}

// A window whose first look (its start and short samples spread over the rest) already
// shows this many characters of one encoding, none of them invalid and no rival close, is
// taken for that encoding without reading all of it, so that the decision costs next to
// nothing beside the run. A window too short for samples to tell much is read whole.
constexpr std::size_t kFirstLook = 4096;
constexpr std::size_t kSampleEvery = 8192;
constexpr std::size_t kSampleSize = 128;
constexpr std::size_t kWindowReadWhole = std::size_t{16} * 1024;
constexpr std::size_t kCharactersToBeSure = 256;

bool Sure(const Evidence& evidence, const EncodingDecision& decision) {
  if (!CanThin(decision.Encoding) || decision.FirstInvalidAt || decision.CloseRival) {
    return false;
  }
  if (ReadingOf(evidence, decision.Encoding).Characters < kCharactersToBeSure) return false;
  // Shift_JIS text that reads as EUC-JP as well wants the whole window.
  return decision.Encoding != TextEncoding::ShiftJis || !Plausible(evidence.eucJp, 8);
}

// The evidence of the samples, each from the start of a line, added to `look`'s.
void AddSamples(std::string_view window, Evidence& look) {
  for (std::size_t at = kSampleEvery; at < window.size(); at += kSampleEvery) {
    const std::string_view part = window.substr(at, kSampleSize);
    const std::size_t lineStart = part.find('\n');
    if (lineStart == std::string_view::npos) continue;
    look += Gather(part.substr(lineStart + 1), true);
  }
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
  if (auto wide = WideUnicodeFromFirstNul(window))
    return EncodingDecision{*wide, EncodingBasis::Content};
  if (window.size() > kWindowReadWhole) {
    const std::string_view start = window.substr(0, kFirstLook);
    Evidence look = Gather(start, true);
    AddSamples(window, look);
    const EncodingDecision decision = DecisionOf(look, start, offset);
    if (Sure(look, decision)) return decision;
  }
  return DecisionOf(Gather(window, more), window, offset);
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
  const std::string_view text = TextOf(start);
  const bool moreText = more && text.size() == start.size();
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
    case TextEncoding::Gbk:
      return "GBK";
    case TextEncoding::Gb18030:
      return "GB18030";
    case TextEncoding::Big5:
      return "Big5";
    case TextEncoding::EucKr:
      return "EUC-KR";
    case TextEncoding::ChineseInUtf8:
    case TextEncoding::KoreanInUtf8:
      return "UTF-8";
    case TextEncoding::Latin1:
      return "ISO-8859-1";
    case TextEncoding::Windows1252:
      return "Windows-1252";
    case TextEncoding::Unrecognised:
      break;
  }
  return "?";
}

std::string EncodingOption(TextEncoding encoding) {
  return std::string("--encoding=") + (encoding == TextEncoding::Utf8    ? "utf-8"
                                       : encoding == TextEncoding::EucJp ? "euc-jp"
                                                                         : "shift_jis");
}
