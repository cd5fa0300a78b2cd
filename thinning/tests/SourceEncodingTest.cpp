/*
 * Checks which encoding is decided from the first block of a source, and whether the content had
 * to be judged for it. Each row gives a block, the caller's choice and the whole decision, and one
 * parameterised test compares the three fields. Small helpers build the blocks that are awkward to
 * write as literals.
 */
#include "SourceEncoding.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "ShiftJis.h"
#include "Utf8Text.h"

namespace {

using namespace std::string_literals;

// The text in UTF-16, little- or big-endian, for ASCII input.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string text;
  // The high byte is always zero, which is right for ASCII alone. The ■ in the UTF-16 rows is
  // therefore put in by hand, as A0 25 or 25 A0.
  for (const char c : ascii) text += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return text;
}

// A UTF-8 block of exactly kFirstBlockSize bytes that ends inside a character.
std::string FullBlockEndingInsideACharacter() {
  // A full block may go on in the next read, so the cut character is forgiven and the result is
  // UTF-8. In a shorter block the source has ended, and a cut character there makes it Shift-JIS.
  std::string block(kFirstBlockSize - 2, 'a');
  return block + utf8::kLeadMark.substr(0, 2);
}

const std::string kUtf16Entry = "\xA0\x25" + Utf16("apple : x\r\n", false);  // ■apple : x

struct EncodingCase {
  const char* name;
  std::string block;
  EncodingChoice choice;
  EncodingDecision decision;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const EncodingCase& row, std::ostream* out) { *out << row.name; }

constexpr EncodingChoice kAuto = EncodingChoice::Auto;
// The last field is true when the bytes themselves were judged; a mark or a choice by the caller
// makes it false.
constexpr EncodingDecision kShiftJis{TextEncoding::ShiftJis, false, true};
constexpr EncodingDecision kUtf8{TextEncoding::Utf8, false, true};
constexpr EncodingDecision kUtf8Marked{TextEncoding::Utf8, true, false};
constexpr EncodingDecision kUtf16{TextEncoding::Utf16, false, false};
constexpr EncodingDecision kUtf16Pattern{TextEncoding::Utf16, false, true};
constexpr EncodingDecision kUtf32{TextEncoding::Utf32, false, false};

// FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer mark has to win. One bad sequence
// rules out UTF-8 even with a valid C3 A9 after it. A caller's choice beats the marks: with UTF-8
// asked for, a block starting with FF FE is still UTF-8. The literals are split after \xBF because
// the letter a would lengthen the escape.
const EncodingCase kCases[] = {
    {"EmptySource", "", kAuto, kShiftJis},
    {"PureAscii", "@@apple : x\r\n", kAuto, kShiftJis},
    {"ShiftJisDictionary",
     sjis::kLeadMark + "dog : " + sjis::kInu + sjis::kOpen + "inu" + sjis::kClose + "\r\n", kAuto,
     kShiftJis},
    {"Utf8Mark",
     "\xEF\xBB\xBF"
     "apple : x\r\n",
     kAuto, kUtf8Marked},
    {"Utf8MarkAlone", "\xEF\xBB\xBF", kAuto, kUtf8Marked},
    {"Utf16LittleEndianMark", "\xFF\xFE" + kUtf16Entry, kAuto, kUtf16},
    {"Utf16BigEndianMark", "\xFE\xFF\0a"s, kAuto, kUtf16},
    {"Utf32LittleEndianMark", "\xFF\xFE\0\0a\0\0\0"s, kAuto, kUtf32},
    {"Utf32BigEndianMark", "\0\0\xFE\xFF\0\0\0a"s, kAuto, kUtf32},
    {"Utf16LittleEndianNulPattern", kUtf16Entry + kUtf16Entry, kAuto, kUtf16Pattern},
    {"Utf16BigEndianNulPattern", "\x25\xA0" + Utf16("apple : x\r\nb : y\r\n", true), kAuto,
     kUtf16Pattern},
    {"NulInsideAShiftJisLine", "@@a : x\0y\r\n"s, kAuto, kShiftJis},
    {"ValidUtf8WithMultiByteCharacters",
     utf8::kLeadMark + "dog : " + utf8::kOpen + "x" + utf8::kClose + "\r\n", kAuto, kUtf8},
    {"FourByteCharacter", "@@a : \xF0\x9F\x93\x96\r\n", kAuto, kUtf8},
    {"OverlongFormIsNoUtf8", "@@a : \xC0\x80 \xC3\xA9\r\n", kAuto, kShiftJis},
    {"SurrogateIsNoUtf8", "@@a : \xED\xA0\x80 \xC3\xA9\r\n", kAuto, kShiftJis},
    {"AboveTheLastCharacterIsNoUtf8", "@@a : \xF4\x90\x80\x80\r\n", kAuto, kShiftJis},
    // ﾂｱ (C2 B1) reads as UTF-8, the kanji after it does not.
    {"ShiftJisValidUtf8ForAFewCharacters", "@@a : \xC2\xB1\xC2\xB1" + sjis::kInu + "\r\n", kAuto,
     kShiftJis},
    {"OnlyBytesBeforeEndOfTextCount", "@@a : \xC3\xA9\r\n\x1A" + sjis::kInu, kAuto, kUtf8},
    {"CharacterCutByTheEndOfTheSource", "@@a : \xC3\xA9\xE3\x80", kAuto, kShiftJis},
    {"CharacterCutByTheEndOfTheFirstBlock", FullBlockEndingInsideACharacter(), kAuto, kUtf8},
    {"AskedShiftJisKeepsTheMarkInTheText",
     "\xEF\xBB\xBF"
     "a : x\r\n",
     EncodingChoice::ShiftJis,
     {TextEncoding::ShiftJis, false, false}},
    {"AskedUtf8", sjis::kInu, EncodingChoice::Utf8, {TextEncoding::Utf8, false, false}},
    {"AskedUtf8WithMark", "\xEF\xBB\xBF", EncodingChoice::Utf8, kUtf8Marked},
    {"AskedUtf8OnUtf16",
     "\xFF\xFE" + kUtf16Entry,
     EncodingChoice::Utf8,
     {TextEncoding::Utf8, false, false}},
};

class DecideEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(DecideEncodingTest, DecidesFromTheFirstBlock) {
  const EncodingCase& c = GetParam();
  const EncodingDecision decision = DecideEncoding(c.block, c.choice);
  EXPECT_EQ(decision.Encoding, c.decision.Encoding);
  EXPECT_EQ(decision.Utf8Mark, c.decision.Utf8Mark);
  EXPECT_EQ(decision.FromContent, c.decision.FromContent);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecideEncodingTest, testing::ValuesIn(kCases), CaseName());

}  // namespace
