// The headword rule, in each encoding.
#include "thinning/rules/HeadwordRule.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/Utf8Text.h"

namespace {

constexpr HeadwordVerdict P = HeadwordVerdict::Passes;
constexpr HeadwordVerdict W = HeadwordVerdict::TooManyWords;
constexpr HeadwordVerdict E = HeadwordVerdict::NoEnd;

struct HeadwordCase {
  std::string line;
  HeadwordVerdict withNoExtraWord;
  HeadwordVerdict withOneExtraWord;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const HeadwordCase& row, std::ostream* out) { *out << row.line; }

const HeadwordCase kShiftJisCases[] = {
    {"@@apple : x\n", P, P},
    {"@@apple {n} : x\n", P, P},
    {"@@apple :x\n", P, P},
    {"@@apple pie : x\n", W, P},
    {"@@apple  pie : x\n", W, P},  // a run of spaces is one word break
    {"@@apple pie {n} : x\n", W, P},
    {"@@a b c : x\n", W, W},
    {"@@apple\n", E, E},
    {"@@apple \n", W, E},  // a space before the LF is a break, not an end
    {"@@apple:x\n", E, E},
    {"", E, E},
    {"@", E, E},
    {" :", E, E},  // the lead mark is never examined
    {" : apple\n", W, E},
    {"@@ :", P, P},
    {"@@apple ", W, E},
    {"@@apple {", P, P},
};

class HeadwordTest : public testing::TestWithParam<HeadwordCase> {};

void ExpectVerdicts(const HeadwordCase& c, const DictionaryFormat& format) {
  EXPECT_EQ(TestHeadword(c.line, format, 0), c.withNoExtraWord);
  EXPECT_EQ(TestHeadword(c.line, format, 1), c.withOneExtraWord);
}

TEST_P(HeadwordTest, CountsWordBreaksUpToTheHeadwordsEnd) {
  ExpectVerdicts(GetParam(), kShiftJisFormat);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadwordTest, testing::ValuesIn(kShiftJisCases));

// In UTF-8 the lead mark is the first character, as long as its first byte tells and
// never longer than the line.
const HeadwordCase kUtf8Cases[] = {
    {utf8::kLeadMark + "apple : x\n", P, P},
    {"\xE2\x96 : x\n", W, E},              // three bytes skipped, the space among them
    {"\xC2\xA7 : x\n", P, P},              // a two-byte mark
    {"\xF0\x9F\x93\x96 : x\n", P, P},      // a four-byte mark
    {"a : x\n", P, P},                     // an ASCII mark is one byte
    {"\xF0\x9F\x93\x96 a b : x\n", W, W},  // the space after the mark is a break
    {"\xE2 :", E, E},                      // the mark takes the whole short line
    {"\x80 : x\n", P, P},                  // a stray trail byte is a one-byte mark
};

class Utf8HeadwordTest : public testing::TestWithParam<HeadwordCase> {};

TEST_P(Utf8HeadwordTest, SkipsTheFirstCharacter) { ExpectVerdicts(GetParam(), kUtf8Format); }

INSTANTIATE_TEST_SUITE_P(Cases, Utf8HeadwordTest, testing::ValuesIn(kUtf8Cases));

}  // namespace
