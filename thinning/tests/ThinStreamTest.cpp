/*
 * Runs short dictionary texts through Thin and compares the whole output. The rows cover line
 * ends, the end of text at 0x1A, the dropping of lines and the cutting of long ones. Each row is
 * repeated over a list of block sizes, as the output may not depend on where a block ends. Entries
 * built to an exact length put the cuts at known bytes.
 */
#include "ThinStream.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "ShiftJis.h"
#include "StringStreams.h"

namespace {

using namespace std::string_literals;
using namespace sjis;

const std::string M = kLeadMark;
const std::string O = kOpen;
const std::string C = kClose;
const std::string P = kPronunciation;

// An entry whose line, LF included, is exactly `length` bytes long.
std::string EntryOfLength(std::size_t length, const std::string& end = "\n") {
  // `length` must be at least the sizes of head and `end` together, or the unsigned subtraction
  // wraps and the string constructor throws. With "x" as `end` the entry has no LF, which gives a
  // full piece that does not finish its line.
  const std::string head = M + "w : ";
  return head + std::string(length - head.size() - end.size(), 'x') + end;
}

// The line must end in LF. The CR makes it one byte longer, so a line of maximal length is written
// with kMaxLinePiece + 1 bytes.
std::string WithCrLf(std::string line) {
  line.insert(line.size() - 1, 1, '\r');
  return line;
}

struct StreamCase {
  const char* name;
  std::string input;
  std::string output;
  ThinningOptions options;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const StreamCase& row, std::ostream* out) { *out << row.name; }

const ThinningOptions kDefault{};
const ThinningOptions kDeletePronunciation{false, 0};
const ThinningOptions kTwoWords{true, 1};

// A kept piece that was cut gets CR LF only if more text follows it. A leftover LF or "tail" is
// enough for that, although it is then dropped as a piece of its own. At the end of the source or
// before 0x1A nothing follows, and no line end is written. CRs are removed before bytes are
// counted, so kMaxLinePiece of them ahead of a full entry cause no cut.
const StreamCase kCases[] = {
    {"EmptySource", "", "", kDefault},
    {"CrLfInCrLfOut", M + "a : 1\r\n" + M + "b : 2\r\n", M + "a : 1\r\n" + M + "b : 2\r\n",
     kDefault},
    {"LfInCrLfOut", M + "a : 1\n", M + "a : 1\r\n", kDefault},
    {"LoneCrDroppedBeforeTheTests", M + "a :\r x\r\r\n", M + "a : x\r\n", kDefault},
    {"CrMayStandAnywhere", "\r" + M + "a\r" + " : 1\r\n", M + "a : 1\r\n", kDefault},
    {"EndOfTextEndsTheInput", M + "a : 1\r\n\x1A" + M + "b : 2\r\n", M + "a : 1\r\n", kDefault},
    {"EndOfTextInsideALine", M + "a : 1\x1A" + "2\r\n", M + "a : 1", kDefault},
    {"BlankAndShortLinesDropped", "\r\n\r\nab\r\n" + M + "\r\n", "", kDefault},
    {"LinesWithoutHeadwordEndDropped", M + "apple\r\n" + M + "a:b\r\n", "", kDefault},
    {"TwoWordsDropped", M + "a b : 1\r\n" + M + "a  b : 2\r\n" + M + "c : 3\r\n", M + "c : 3\r\n",
     kDefault},
    {"TwoWordsKeptWhenAsked", M + "a b : 1\r\n" + M + "a b c : 2\r\n", M + "a b : 1\r\n",
     kTwoWords},
    {"TaggedHeadwordKept", M + "a {n} : 1\r\n", M + "a {n} : 1\r\n", kDefault},
    {"GroupsRemovedPronunciationKept", M + "a : " + P + "x" + O + "y" + C + "\r\n",
     M + "a : " + P + "x\r\n", kDefault},
    {"PronunciationDropped", M + "a : " + P + "x\r\n" + M + "a : y\r\n", M + "a : y\r\n",
     kDeletePronunciation},
    {"LastLineWithoutLineEnd", M + "a : 1\r\n" + M + "b : 2", M + "a : 1\r\n" + M + "b : 2",
     kDefault},
    {"NulInsideALineIsOrdinary", M + "a : x\0y\r\n"s + M + "b : z\r\n",
     M + "a : x\0y\r\n"s + M + "b : z\r\n", kDefault},
    {"NulInTheHeadwordIsOrdinary", M + "a\0b : 1\r\n"s, M + "a\0b : 1\r\n"s, kDefault},
    {"LineOfMaximalLength", EntryOfLength(kMaxLinePiece), WithCrLf(EntryOfLength(kMaxLinePiece)),
     kDefault},
    // A line one byte too long leaves its LF as a blank second piece.
    {"CutPieceGetsItsOwnLineEnd", EntryOfLength(kMaxLinePiece + 1),
     EntryOfLength(kMaxLinePiece + 1).substr(0, kMaxLinePiece) + "\r\n", kDefault},
    {"CutPieceAtTheEndGetsNone", EntryOfLength(kMaxLinePiece, "x"),
     EntryOfLength(kMaxLinePiece, "x"), kDefault},
    {"CutPieceBeforeEndOfTextGetsNone", EntryOfLength(kMaxLinePiece, "x") + "\x1A" + "\n",
     EntryOfLength(kMaxLinePiece, "x"), kDefault},
    {"EachPieceIsTestedAsALine",
     EntryOfLength(kMaxLinePiece, "x") + M + "b : 2\r\n" + M + "c d : 3\r\n",
     EntryOfLength(kMaxLinePiece, "x") + "\r\n" + M + "b : 2\r\n", kDefault},
    {"DroppedPieceAfterAKeptOne", EntryOfLength(kMaxLinePiece, "x") + "tail\r\n",
     EntryOfLength(kMaxLinePiece, "x") + "\r\n", kDefault},
    {"CarriageReturnsDoNotCountTowardsAPiece",
     std::string(kMaxLinePiece, '\r') + EntryOfLength(kMaxLinePiece),
     WithCrLf(EntryOfLength(kMaxLinePiece)), kDefault},
};

// The block sizes the reader and writer are tried with: tiny ones put every block boundary
// inside lines, pieces and CR LF pairs.
const std::size_t kBlockSizes[] = {1, 2, 3, 7, 64, 4096, kDefaultBlockSize};

class ThinStreamTest : public testing::TestWithParam<StreamCase> {};

TEST_P(ThinStreamTest, GivesTheExpectedOutputAtEveryBlockSize) {
  const StreamCase& c = GetParam();
  for (const std::size_t blockSize : kBlockSizes) {
    SCOPED_TRACE("block size " + std::to_string(blockSize));
    EXPECT_EQ(Thin(c.input, c.options, blockSize), c.output);
    // The fourth argument must leave the text as it is, just like the block size.
    EXPECT_EQ(Thin(c.input, c.options, blockSize, 5), c.output);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinStreamTest, testing::ValuesIn(kCases), CaseName());

}  // namespace
