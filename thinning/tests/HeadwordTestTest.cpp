#include "HeadwordTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HeadwordCase {
  const char* line;
  bool passesWithNoExtraWord;
  bool passesWithOneExtraWord;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const HeadwordCase& row, std::ostream* out) { *out << row.line; }

const HeadwordCase kCases[] = {
    {"@@apple : x\n", true, true},
    {"@@apple {n} : x\n", true, true},
    {"@@apple :x\n", true, true},
    {"@@apple pie : x\n", false, true},
    {"@@apple  pie : x\n", false, true},  // a run of spaces is one word break
    {"@@apple pie {n} : x\n", false, true},
    {"@@a b c : x\n", false, false},
    {"@@apple\n", false, false},
    {"@@apple \n", false, false},  // a space before the LF is a break, not an end
    {"@@apple:x\n", false, false},
    {"", false, false},
    {"@", false, false},
    {" :", false, false},  // the lead mark is never examined
    {" : apple\n", false, false},
    {"@@ :", true, true},
    {"@@apple ", false, false},
    {"@@apple {", true, true},
};

class HeadwordTest : public testing::TestWithParam<HeadwordCase> {};

TEST_P(HeadwordTest, CountsWordBreaksUpToTheHeadwordsEnd) {
  const HeadwordCase& c = GetParam();
  EXPECT_EQ(PassesHeadwordTest(c.line, 0), c.passesWithNoExtraWord);
  EXPECT_EQ(PassesHeadwordTest(c.line, 1), c.passesWithOneExtraWord);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadwordTest, testing::ValuesIn(kCases));

}  // namespace
