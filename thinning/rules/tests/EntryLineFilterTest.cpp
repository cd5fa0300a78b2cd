// The entry line filter, in each encoding.
#include "thinning/rules/EntryLineFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/CaseName.h"
#include "testing/EucJpText.h"
#include "testing/ShiftJis.h"
#include "testing/Utf8Text.h"

namespace {

using namespace std::string_literals;
using namespace sjis;

// One line for the filter and what it must make of it. The three encodings share this type, so
// that one check serves all their tables.
struct FilterCase {
  const char* name;
  std::string input;
  bool keepPronunciation;
  bool kept;
  std::string output;  // when kept
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const FilterCase& row, std::ostream* out) { *out << row.name; }

// These stand before the table because its rows are built from them at start-up, and the globals
// of one source file are initialised from top to bottom.
const std::string M = kLeadMark;
const std::string O = kOpen;
const std::string C = kClose;
const std::string P = kPronunciation;

// The byte after a removed group is copied unexamined, which decides two rows. In ｛Y｝｛W｝ it is the
// first byte of the second ｛, so what is left of that marker no longer matches and ｛W｝ stays; in
// ｛a｝【発 it hides the label, so the line is kept. Shift_JIS markers count at any byte: in 88 81 6F
// the last two are taken as ｛, and 88 alone survives before the y. The rows cut by the line end
// hold because a marker must fit whole in the bytes left.
const FilterCase kCases[] = {
    {"GroupAndBracketsRemoved", M + "w : X" + O + "Y" + C + "Z\n", true, true, M + "w : XZ\n"},
    {"SecondOfTwoAdjacentGroupsStays", M + "w : " + O + "Y" + C + O + "W" + C + "\n", true, true,
     M + "w : " + O + "W" + C + "\n"},
    {"UnclosedGroupKept", M + "w : X" + O + "Y\n", true, true, M + "w : X" + O + "Y\n"},
    {"CloseBeforeOpenIsText", M + "w : " + C + "a" + O + "b\n", true, true,
     M + "w : " + C + "a" + O + "b\n"},
    {"HeadwordAndTagUntouched", M + "a" + O + "b" + C + " {" + P + "} : x\n", false, true,
     M + "a" + O + "b" + C + " {" + P + "} : x\n"},
    {"PronunciationDropped", M + "w : " + P + "wa'n\n", false, false, ""},
    {"PronunciationLaterInBodyDropped", M + "w : " + kInu + O + "i" + C + "x" + P + "\n", false,
     false, ""},
    {"AnyHatsuLabelDropped", M + "w : " + kHatsuExclaim + "\n", false, false, ""},
    {"OtherLabelKept", M + "w : " + kNounLabel + "x\n", false, true,
     M + "w : " + kNounLabel + "x\n"},
    {"LabelInsideGroupNotSeen", M + "w : " + O + P + C + "x\n", false, true, M + "w : x\n"},
    {"LabelRightAfterGroupNotExamined", M + "w : " + O + "a" + C + P + "\n", false, true,
     M + "w : " + P + "\n"},
    {"PronunciationKeptWhenAsked", M + "w : " + P + O + "y" + C + "x\n", true, true,
     M + "w : " + P + "x\n"},
    {"OnlyFirstSeparatorCounts", M + "w : a : " + O + "b" + C + "c\n", true, true,
     M + "w : a : c\n"},
    {"SeparatorSearchStartsAtByteZero", " : x" + O + "y" + C + "\n", true, true, " : x\n"},
    {"LastLineWithoutLineEnd", M + "w : a" + O + "b" + C + "c", true, true, M + "w : ac"},
    {"GroupEndingTheLineLeavesNothing", M + "w : a" + O + "b" + C, true, true, M + "w : a"},
    {"TrailByte0x81OpensGroup", M + "w : " + kIru + "\x6F" + "x" + C + "y\n", true, true,
     M + "w : \x88y\n"},
    {"CloseCutByLineEndIsNoClose", M + "w : " + O + "a\x81", true, true, M + "w : " + O + "a\x81"},
    {"HatsuCutByLineEndIsNoLabel", M + "w : \x81\x79\x94", false, true, M + "w : \x81\x79\x94"},
    {"NoSeparatorAfterTagKeptUnchanged", M + "w {t}" + O + "x" + C + "\n", true, true,
     M + "w {t}" + O + "x" + C + "\n"},
    {"ColonWithoutSpaceKeptUnchanged", M + "w :" + P + "\n", false, true, M + "w :" + P + "\n"},
    {"NulIsAnOrdinaryByte", M + "w : a\0"s + O + "b" + C + "\0c\n"s, true, true,
     M + "w : a\0\0c\n"s},
};

// Holds nothing itself: a class for each encoding gives its table a suite of its own, so that row
// names used in several tables stay apart.
class FilterEntryLineTest : public testing::TestWithParam<FilterCase> {};

// FilterEntryLine chooses its filter by the address of the format, so `format` must be one of the
// global format objects: a copy of kUtf8Format would be filtered as Shift_JIS.
void ExpectFiltered(const FilterCase& c, const DictionaryFormat& format) {
  // As long as the line, which is all the room the filter asks for. The filling shows in the
  // comparison if the filter reports a length beyond what it wrote.
  std::string output(c.input.size(), '#');
  const FilteredLine filtered =
      FilterEntryLine(output.data(), c.input, format, c.keepPronunciation);
  // Leaves the function on a wrong verdict, since the output is worth comparing only when both
  // sides say the line is kept.
  ASSERT_EQ(filtered.Kept, c.kept);
  if (filtered.Kept) {
    // Only the first Length bytes are the result: a body of a｛b｝ takes six bytes in Shift_JIS and
    // comes down to one. Both sides are std::string, so a NUL in the line is compared like any
    // other byte.
    EXPECT_EQ(output.substr(0, filtered.Length), c.output);
  }
}

TEST_P(FilterEntryLineTest, GivesTheExpectedLine) { ExpectFiltered(GetParam(), kShiftJisFormat); }

INSTANTIATE_TEST_SUITE_P(Cases, FilterEntryLineTest, testing::ValuesIn(kCases), CaseName());

// The same rules on the UTF-8 spelling, where the markers are three and six bytes long.
const std::string U = utf8::kLeadMark;
const std::string UO = utf8::kOpen;
const std::string UC = utf8::kClose;
const std::string UP = utf8::kPronunciation;

// The scan stops at a marker's first two bytes, so the kBar row checks that the third is compared
// too. The cut rows end one byte short of a whole ｝ or 【発, which then has no effect. In
// LabelRightAfterGroupNotExamined the group is empty, and is removed like any other; the first
// byte of the label after it is copied unexamined, so the label drops nothing.
const FilterCase kUtf8Cases[] = {
    {"GroupAndBracketsRemoved", U + "w : X" + UO + "Y" + UC + "Z\n", true, true, U + "w : XZ\n"},
    {"SecondOfTwoAdjacentGroupsStays", U + "w : " + UO + "Y" + UC + UO + "W" + UC + "\n", true,
     true, U + "w : " + UO + "W" + UC + "\n"},
    {"UnclosedGroupKept", U + "w : X" + UO + "Y\n", true, true, U + "w : X" + UO + "Y\n"},
    {"SameFirstBytesAreNoMarker", U + "w : " + utf8::kBar + "a" + UO + "b" + utf8::kBar + "\n",
     true, true, U + "w : " + utf8::kBar + "a" + UO + "b" + utf8::kBar + "\n"},
    {"PronunciationDropped", U + "w : x" + UP + "\n", false, false, ""},
    {"OtherLabelKept", U + "w : " + utf8::kNounLabel + "\n", false, true,
     U + "w : " + utf8::kNounLabel + "\n"},
    {"LabelInsideGroupNotSeen", U + "w : " + UO + UP + UC + "x\n", false, true, U + "w : x\n"},
    {"LabelRightAfterGroupNotExamined", U + "w : " + UO + UC + UP + "\n", false, true,
     U + "w : " + UP + "\n"},
    {"HeadwordUntouched", U + UO + "b" + UC + UP + " : x\n", false, true,
     U + UO + "b" + UC + UP + " : x\n"},
    {"CloseCutByLineEndIsNoClose", U + "w : " + UO + "a\xEF\xBD", true, true,
     U + "w : " + UO + "a\xEF\xBD"},
    {"LabelCutByLineEndIsNoLabel", U + "w : " + utf8::kHatsu.substr(0, 5), false, true,
     U + "w : " + utf8::kHatsu.substr(0, 5)},
};

class FilterUtf8EntryLineTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterUtf8EntryLineTest, GivesTheExpectedLine) { ExpectFiltered(GetParam(), kUtf8Format); }

INSTANTIATE_TEST_SUITE_P(Cases, FilterUtf8EntryLineTest, testing::ValuesIn(kUtf8Cases), CaseName());

// The same rules on the EUC-JP spelling, where a marker counts only at a character's
// first byte.
const std::string E = eucjp::kLeadMark;
const std::string EO = eucjp::kOpen;
const std::string EC = eucjp::kClose;
const std::string EP = eucjp::kPronunciation;
const std::string kAcross = eucjp::kOpenAcrossCharacters;  // 亜个, A1 D0 in its middle

// Unlike Shift_JIS, a marker's bytes that begin inside a character are passed over, for ｛, ｝ and
// 【発 alike: in the label row, B0 takes the label's first byte as its second. Characters of two and
// three bytes begun by single shifts must leave a ｛ right after them at a character's start, where
// it counts. The filter never asks for the lead mark's length, so one of three bytes is copied
// with the rest of the headword.
const FilterCase kEucJpCases[] = {
    {"GroupAndBracketsRemoved", E + "w : X" + EO + "Y" + EC + "Z\n", true, true, E + "w : XZ\n"},
    {"SecondOfTwoAdjacentGroupsStays", E + "w : " + EO + "Y" + EC + EO + "W" + EC + "\n", true,
     true, E + "w : " + EO + "W" + EC + "\n"},
    {"UnclosedGroupKept", E + "w : X" + EO + "Y\n", true, true, E + "w : X" + EO + "Y\n"},
    {"OpenInsideCharactersIsNoMarker", E + "w : " + kAcross + "y" + EC + "\n", true, true,
     E + "w : " + kAcross + "y" + EC + "\n"},
    // B0 A1 is 亜, so the first ｝ is no marker and the group ends at the second.
    {"CloseInsideCharactersIsNoMarker", E + "w : " + EO + "y\xB0" + EC + "z" + EC + "\n", true,
     true, E + "w : \n"},
    {"LabelInsideCharactersIsNoMarker", E + "w : \xB0" + EP + "\n", false, true,
     E + "w : \xB0" + EP + "\n"},
    {"MarkerAfterSingleShiftsCounts",
     E + "w : " + eucjp::kHalfWidthKa + eucjp::kJisX0212 + EO + "y" + EC + "\n", true, true,
     E + "w : " + eucjp::kHalfWidthKa + eucjp::kJisX0212 + "\n"},
    // 8F takes the A1 D0 after it as its two bytes.
    {"MarkerTakenBySingleShiftThree", E + "w : \x8F" + EO + EO + "y" + EC + "\n", true, true,
     E + "w : \x8F" + EO + "\n"},
    {"PronunciationDropped", E + "w : x" + EP + "\n", false, false, ""},
    {"LabelInsideGroupNotSeen", E + "w : " + EO + EP + EC + "x\n", false, true, E + "w : x\n"},
    {"LeadMarkOfThreeBytes", eucjp::kJisX0212 + "w : " + EO + "y" + EC + "\n", true, true,
     eucjp::kJisX0212 + "w : \n"},
};

class FilterEucJpEntryLineTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterEucJpEntryLineTest, GivesTheExpectedLine) { ExpectFiltered(GetParam(), kEucJpFormat); }

INSTANTIATE_TEST_SUITE_P(Cases, FilterEucJpEntryLineTest, testing::ValuesIn(kEucJpCases),
                         CaseName());

// Shift_JIS markers at a trail byte act, and are counted: the ｛ of 蛯｛ (88 81 6F), a
// real ｝, the 【発 after 亜 (88 9F) whose trail byte 81 starts a 【 (81 79).
TEST(FilterEntryLine, CountsShiftJisMarkersAtTrailBytes) {
  const std::string head = sjis::kLeadMark + "w : ";
  const std::string grouped = head + sjis::kIru + "\x6F" + "y" + sjis::kClose + "\n";
  // Used for all three lines: this one has seven bytes after the head, the other two have six.
  std::string output(grouped.size(), '#');
  const FilteredLine kept = FilterEntryLine(output.data(), grouped, kShiftJisFormat, true);
  EXPECT_EQ(kept.GroupsRemoved, 1U);
  // Only the ｛ of a removed group is asked about, so a group adds at most one, wherever its ｝
  // stands.
  EXPECT_EQ(kept.MarkersAtTrailBytes, 1U);
  const std::string labelled = head + "\x88\x81\x79\x94\xAD\n";
  // Labels are looked for only when pronunciation is not kept; with true here the line would be
  // kept and the count would be 0.
  const FilteredLine dropped = FilterEntryLine(output.data(), labelled, kShiftJisFormat, false);
  EXPECT_FALSE(dropped.Kept);
  // Set for a dropped line too, while its length and group count stay 0.
  EXPECT_EQ(dropped.MarkersAtTrailBytes, 1U);
  // The same ｛ at a character's first byte: the group is removed as before, but nothing is
  // counted.
  const std::string plain = head + sjis::kOpen + "y" + sjis::kClose + "\n";
  EXPECT_EQ(FilterEntryLine(output.data(), plain, kShiftJisFormat, true).MarkersAtTrailBytes, 0U);
}

TEST(FilterEntryLine, CountsTheGroupsItRemoves) {
  // Three groups are written but two are removed: ｛c｝ follows ｛b｝ directly, so its first byte is
  // copied unexamined and the rest is text.
  std::string line = U + "w : " + UO + "a" + UC + "x" + UO + "b" + UC + UO + "c" + UC + "\n";
  std::string output(line.size(), '#');
  EXPECT_EQ(FilterEntryLine(output.data(), line, kUtf8Format, true).GroupsRemoved, 2U);
}

}  // namespace

namespace {

// A default view has a null pointer and no bytes. The search for the separator ends at n, here 0,
// so the line is kept as one without " : " before the separator's three bytes are written, for
// which this output has no room.
TEST(FilterEntryLine, KeepsAnEmptyViewWithoutTouchingMemory) {
  char output[1] = {'#'};
  const FilteredLine filtered = FilterEntryLine(output, std::string_view{}, kShiftJisFormat, false);
  EXPECT_TRUE(filtered.Kept);
  EXPECT_EQ(filtered.Length, 0U);
}

}  // namespace
