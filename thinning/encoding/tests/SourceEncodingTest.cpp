// The encoding decided from a source's content, and the refusals.
#include "thinning/encoding/SourceEncoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "testing/CaseName.h"
#include "testing/EucJpText.h"
#include "testing/ShiftJis.h"
#include "testing/Utf8Text.h"
#include "thinning/encoding/LookAhead.h"

namespace {

using namespace std::string_literals;

// The text in UTF-16, little- or big-endian, for ASCII input.
std::string Utf16Text(const std::string& ascii, bool bigEndian) {
  std::string text;
  for (const char c : ascii) text += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return text;
}

// The text in UTF-32, for ASCII input.
std::string Utf32Text(const std::string& ascii, bool bigEndian) {
  std::string text;
  for (const char c : ascii) text += bigEndian ? "\0\0\0"s + c : c + "\0\0\0"s;
  return text;
}

// A UTF-8 block of exactly kFirstBlockSize bytes that ends inside a character.
std::string FullBlockEndingInsideACharacter() {
  std::string block(kFirstBlockSize - 2, 'a');
  return block + utf8::kLeadMark.substr(0, 2);
}

const std::string kUtf16Entry = "\xA0\x25" + Utf16Text("apple : x\r\n", false);  // ■apple : x

// A few entries of a dictionary in each encoding: 見出し, 本文, よみ, 犬, 【発音】.
const std::string kShiftJisEntries = sjis::kLeadMark + "dog : " + sjis::kInu + sjis::kOpen +
                                     "\x82\xA2\x82\xCA" + sjis::kClose + "\r\n" + sjis::kLeadMark +
                                     "\x8C\xA9\x8F\x6F\x82\xB5 : \x96\x7B\x95\xB6\r\n" +
                                     sjis::kLeadMark + "dog : " + sjis::kPronunciation + "do'g\r\n";
const std::string kEucJpEntries =
    eucjp::kLeadMark + "dog : " + eucjp::kInu + eucjp::kOpen + "\xA4\xA4\xA4\xCC" + eucjp::kClose +
    "\r\n" + eucjp::kLeadMark + "\xB8\xAB\xBD\xD0\xA4\xB7 : \xCB\xDC\xCA\xB8" + eucjp::kYomi +
    "\r\n" + eucjp::kLeadMark + "dog : " + eucjp::kPronunciation + "do'g\r\n";
const std::string kUtf8Entries = utf8::kLeadMark + "dog : \xE7\x8A\xAC" + utf8::kOpen +
                                 "\xE3\x81\x84\xE3\x81\xAC" + utf8::kClose + "\r\n" +
                                 utf8::kLeadMark + "dog : " + utf8::kPronunciation + "do'g\r\n";
// Half-width kana, whose single bytes also pair up as EUC-JP: ｲﾇ, ﾎﾝﾌﾞﾝ.
const std::string kHalfWidthKanaEntries = sjis::kLeadMark + "dog : \xB2\xC7" + sjis::kOpen +
                                          "\xCE\xDD\xCC\xDE\xDD" + sjis::kClose + "\r\n" +
                                          sjis::kLeadMark + "cat : \xC8\xBA\r\n";
// cp932's extension rows: ① (NEC row 13), 纊 (NEC-selected IBM), 髙 (IBM), the user area.
const std::string kCp932ExtensionEntries = sjis::kLeadMark + "one : \x87\x40\x87\x41\r\n" +
                                           sjis::kLeadMark + "ibm : \xED\x40\xFB\xFC\r\n" +
                                           sjis::kLeadMark + "own : \xF0\x40\xF9\xFC\r\n";
const std::string kLatin1Text =
    "caf\xE9 : cr\xE8me br\xFBl\xE9"
    "e, na\xEF"
    "ve r\xE9sum\xE9\r\n"
    "Stra\xDF"
    "e : Gr\xF6\xDF"
    "e, \xFC"
    "ber, M\xE4"
    "dchen\r\n";
const std::string kWindows1252Text =
    "quote : \x93"
    "smart\x94 \x96 dash \x85 more\r\n"
    "euro : \x80"
    "5, caf\xE9\r\n";
const std::string kIso2022JpText =
    "dog : \x1B$B8"
    "\x24\x1B(B\r\ncat : \x1B$BG-\x1B(B\r\n";

// Bytes of a fixed seed, with no 0x1A, which would end the text.
std::string RandomBytes(std::size_t size) {
  std::mt19937 generator(20261220);
  std::string bytes;
  while (bytes.size() < size) {
    const char byte = static_cast<char>(generator() & 0xFF);
    if (byte != '\x1A') bytes += byte;
  }
  return bytes;
}

struct EncodingCase {
  const char* name;
  std::string start;
  EncodingChoice choice;
  std::optional<EncodingDecision> decision;  // none: nothing decided yet
  bool more = false;                         // text follows the start
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const EncodingCase& row, std::ostream* out) { *out << row.name; }

using enum TextEncoding;
constexpr EncodingChoice kAuto = EncodingChoice::Auto;
constexpr auto kContent = EncodingBasis::Content;
constexpr EncodingDecision kAsciiOnly{ShiftJis, EncodingBasis::AsciiOnly};
constexpr EncodingDecision kShiftJis{ShiftJis, kContent};
constexpr EncodingDecision kUtf8{Utf8, kContent};
constexpr EncodingDecision kEucJp{EucJp, kContent};
constexpr EncodingDecision kUtf8Marked{Utf8, EncodingBasis::ByteOrderMark, true};
constexpr EncodingDecision kUtf16{Utf16, EncodingBasis::ByteOrderMark};
constexpr EncodingDecision kUtf16Pattern{Utf16, kContent};
constexpr EncodingDecision kUtf32{Utf32, EncodingBasis::ByteOrderMark};
constexpr EncodingDecision kUtf32Pattern{Utf32, kContent};
constexpr EncodingDecision kUnrecognised{Unrecognised, kContent};

// The decision with the first invalid byte at `at`.
EncodingDecision InvalidAt(EncodingDecision decision, std::uint64_t at) {
  decision.FirstInvalidAt = at;
  return decision;
}

const std::string kAsciiHeader = "# An English header\r\nabout : a dictionary\r\n";

const EncodingCase kCases[] = {
    {"EmptySource", "", kAuto, kAsciiOnly},
    {"PureAscii", "@@apple : x\r\n", kAuto, kAsciiOnly},
    {"NulInsideAnAsciiLine", "@@a : x\0y\r\n"s, kAuto, kAsciiOnly},
    {"AsciiWithMoreToComeIsUndecided", "@@apple : x\r\n", kAuto, std::nullopt, true},
    {"ShiftJisDictionary", kShiftJisEntries, kAuto, kShiftJis},
    {"EucJpDictionary", kEucJpEntries, kAuto, kEucJp},
    {"Utf8Dictionary", kUtf8Entries, kAuto, kUtf8},
    // ASCII first: the decision starts at the first byte beyond it.
    {"ShiftJisAfterAscii", kAsciiHeader + kShiftJisEntries, kAuto, kShiftJis},
    {"EucJpAfterAscii", kAsciiHeader + kEucJpEntries, kAuto, kEucJp},
    {"Utf8AfterAscii", kAsciiHeader + kUtf8Entries, kAuto, kUtf8},
    {"EucJpWithItsSingleShifts",
     kEucJpEntries + eucjp::kLeadMark + "ka : " + eucjp::kHalfWidthKa + eucjp::kJisX0212 + "\r\n",
     kAuto, kEucJp},
    {"ShiftJisWithHalfWidthKana", kHalfWidthKanaEntries, kAuto, kShiftJis},
    {"ShiftJisExtensionRows", kCp932ExtensionEntries, kAuto, kShiftJis},
    {"Utf8Mark", std::string(kUtf8Mark) + "apple : x\r\n", kAuto, kUtf8Marked},
    {"Utf8MarkAlone", std::string(kUtf8Mark), kAuto, kUtf8Marked},
    {"Utf16LittleEndianMark", "\xFF\xFE" + kUtf16Entry, kAuto, kUtf16},
    {"Utf16BigEndianMark", "\xFE\xFF\0a"s, kAuto, kUtf16},
    {"Utf32LittleEndianMark", "\xFF\xFE\0\0a\0\0\0"s, kAuto, kUtf32},
    {"Utf32BigEndianMark", "\0\0\xFE\xFF\0\0\0a"s, kAuto, kUtf32},
    {"Utf16LittleEndianNulPattern", kUtf16Entry + kUtf16Entry, kAuto, kUtf16Pattern},
    {"Utf16BigEndianNulPattern", "\x25\xA0" + Utf16Text("apple : x\r\nb : y\r\n", true), kAuto,
     kUtf16Pattern},
    {"Utf32LittleEndianNulPattern", Utf32Text("apple : x\r\nb : y\r\n", false), kAuto,
     kUtf32Pattern},
    {"Utf32BigEndianNulPattern", "\0\0\x25\xA0"s + Utf32Text("apple : x\r\n", true), kAuto,
     kUtf32Pattern},
    // Wherever the pattern begins, however much ASCII comes first.
    {"Utf16AfterALongAsciiStart",
     std::string(kFirstBlockSize / 2, 'a') + "\r\n" + kUtf16Entry + kUtf16Entry, kAuto,
     kUtf16Pattern},
    {"FourByteCharacter", "@@a : \xF0\x9F\x93\x96\r\n", kAuto, kUtf8},
    // Too few bytes beyond ASCII to refuse the text for: Shift_JIS, with the first bad one.
    {"OverlongFormIsNoUtf8", "@@a : \xC0\x80 \xC3\xA9\r\n", kAuto, InvalidAt(kShiftJis, 7)},
    {"SurrogateIsNoUtf8", "@@a : \xED\xA0\x80 \xC3\xA9\r\n", kAuto, InvalidAt(kShiftJis, 8)},
    {"LoneByteInAscii", "@@a : \x80\r\n", kAuto, InvalidAt(kShiftJis, 6)},
    // ﾂｱ (C2 B1) reads as UTF-8, the kanji after it does not.
    {"ShiftJisValidUtf8ForAFewCharacters", "@@a : \xC2\xB1\xC2\xB1" + sjis::kInu + "\r\n", kAuto,
     kShiftJis},
    {"OnlyBytesBeforeEndOfTextCount", "@@a : \xC3\xA9\r\n\x1A" + sjis::kInu, kAuto, kUtf8},
    {"CharacterCutByTheEndOfTheSource", kShiftJisEntries + "@@a : \x8C", kAuto,
     InvalidAt(kShiftJis, kShiftJisEntries.size() + 6)},
    {"CharacterCutByTheEndOfTheFirstBlock", FullBlockEndingInsideACharacter(), kAuto, kUtf8, true},
    // Stray bytes in real dictionaries keep their encoding, the first one told.
    {"ShiftJisWithAStrayByte", kShiftJisEntries + "@@a : \x80\r\n" + kShiftJisEntries, kAuto,
     InvalidAt(kShiftJis, kShiftJisEntries.size() + 6)},
    {"Utf8WithAStraySequence", kUtf8Entries + "@@a : \xC3\r\n" + kUtf8Entries + kUtf8Entries, kAuto,
     InvalidAt(kUtf8, kUtf8Entries.size() + 6)},
    {"EucJpWithAStrayByte", kEucJpEntries + "@@a : \x80\r\n" + kEucJpEntries, kAuto,
     InvalidAt(kEucJp, kEucJpEntries.size() + 6)},
    // What no dictionary is.
    {"Iso2022Jp", kIso2022JpText, kAuto, EncodingDecision{Iso2022Jp, kContent}},
    {"Latin1", kLatin1Text, kAuto, EncodingDecision{Latin1, kContent}},
    {"Windows1252", kWindows1252Text, kAuto, EncodingDecision{Windows1252, kContent}},
    {"RandomBytes", RandomBytes(4096), kAuto, kUnrecognised},
    // The person's choice.
    {"AskedShiftJisKeepsTheMarkInTheText", std::string(kUtf8Mark) + "a : x\r\n",
     EncodingChoice::ShiftJis, EncodingDecision{ShiftJis}},
    {"AskedUtf8", sjis::kInu, EncodingChoice::Utf8, EncodingDecision{Utf8}},
    {"AskedUtf8WithMark", std::string(kUtf8Mark), EncodingChoice::Utf8,
     EncodingDecision{Utf8, EncodingBasis::Named, true}},
    {"AskedUtf8OnUtf16", "\xFF\xFE" + kUtf16Entry, EncodingChoice::Utf8, EncodingDecision{Utf8}},
    {"AskedEucJp", kShiftJisEntries, EncodingChoice::EucJp, EncodingDecision{EucJp}},
    {"AskedShiftJisOnRandomBytes", RandomBytes(4096), EncodingChoice::ShiftJis,
     EncodingDecision{ShiftJis}},
};

class DecideEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(DecideEncodingTest, DecidesFromTheText) {
  const EncodingCase& c = GetParam();
  const auto decision = DecideEncoding(c.start, c.more, c.choice);
  ASSERT_EQ(decision.has_value(), c.decision.has_value());
  if (!decision) return;
  EXPECT_EQ(decision->Encoding, c.decision->Encoding);
  EXPECT_EQ(decision->Basis, c.decision->Basis);
  EXPECT_EQ(decision->Utf8Mark, c.decision->Utf8Mark);
  EXPECT_EQ(decision->FirstInvalidAt, c.decision->FirstInvalidAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecideEncodingTest, testing::ValuesIn(kCases), CaseName());

// A file read at offsets, as a regular file is looked ahead in.
ReadAtFunction ReaderOf(const std::string& file) {
  return [&file](std::uint64_t offset, char* buffer, std::size_t size) {
    return offset >= file.size() ? 0 : file.copy(buffer, size, offset);
  };
}

TEST(DecideAhead, DecidesFromTheFirstTellingByteWhereverItStands) {
  const std::string ascii(3 * kDecisionWindow + 17, 'a');
  struct {
    std::string file;
    EncodingDecision decision;
  } const cases[] = {
      {ascii + "\r\n" + kUtf8Entries, kUtf8},
      {ascii + "\r\n" + kEucJpEntries, kEucJp},
      {ascii + "\r\n" + kShiftJisEntries, kShiftJis},
      {ascii + "\r\n" + kLatin1Text, EncodingDecision{Latin1, kContent}},
      {ascii + "\r\n" + kUtf16Entry + kUtf16Entry + kUtf16Entry, kUtf16Pattern},
      {ascii + "\r\n", kAsciiOnly},
      {ascii + "\x1A" + kUtf8Entries, kAsciiOnly},
  };
  for (const auto& c : cases) {
    const EncodingDecision decision = DecideAhead(ReaderOf(c.file), kFirstBlockSize);
    EXPECT_EQ(decision.Encoding, c.decision.Encoding);
    EXPECT_EQ(decision.Basis, c.decision.Basis);
  }
}

// `entries` repeated to at least `size` bytes.
std::string Repeated(const std::string& entries, std::size_t size) {
  std::string text;
  while (text.size() < size) text += entries;
  return text;
}

// The first look at a window decides only as the whole window would: here its first 4 KiB
// are UTF-8 beyond doubt, and the rest, short or long, is Shift_JIS.
TEST(DecideFromContent, FirstLookDecidesAsTheWholeWindow) {
  const std::string utf8 = Repeated(kUtf8Entries, 4096);
  EXPECT_EQ(DecideFromContent(utf8, false, 0).Encoding, Utf8);
  for (const std::size_t rest : {std::size_t{3000}, std::size_t{64} * 1024}) {
    const std::string window = utf8 + Repeated(kShiftJisEntries, rest);
    EXPECT_EQ(DecideFromContent(window, false, 0).Encoding, ShiftJis) << rest;
  }
}

// A start with a stray byte, which is not beyond doubt, and every 8 KiB, where the first
// look takes its samples, a little UTF-8 among much Shift_JIS: the first look reads UTF-8,
// the whole window Shift_JIS, and the whole window decides.
TEST(DecideFromContent, FirstLookInDoubtReadsTheWholeWindow) {
  std::string window = "@@a : \x80\r\n" + Repeated(kUtf8Entries, 4096);
  while (window.size() < std::size_t{64} * 1024) {
    window += Repeated(kUtf8Entries, 1024);
    window += Repeated(kShiftJisEntries, 8192 - 256 - window.size() % 8192);
    window += std::string(8192 - 1 - window.size() % 8192, 'a') + "\n";
  }
  EXPECT_EQ(DecideFromContent(window, false, 0).Encoding, ShiftJis);
}

TEST(DecideAhead, TellsTheFirstInvalidByteAsAnOffsetIntoTheFile) {
  const std::string file = std::string(kDecisionWindow + 5, 'a') + kShiftJisEntries + "\x80\r\n";
  const EncodingDecision decision = DecideAhead(ReaderOf(file), kFirstBlockSize);
  EXPECT_EQ(decision.Encoding, ShiftJis);
  EXPECT_EQ(decision.FirstInvalidAt, kDecisionWindow + 5 + kShiftJisEntries.size());
}

}  // namespace
