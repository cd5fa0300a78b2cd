// The streaming run: output and counts at every block size.
#include "thinning/stream/ThinStream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "testing/CaseName.h"
#include "testing/ShiftJis.h"
#include "testing/StringStreams.h"
#include "testing/Utf8Text.h"
#include "thinning/ThinningError.h"

namespace {

using namespace std::string_literals;
using namespace sjis;

// Initialisation runs from top to bottom within the file, so these strings must stay above the
// tables whose rows are built from them.
const std::string M = kLeadMark;
const std::string O = kOpen;
const std::string C = kClose;
const std::string P = kPronunciation;

// The last byte of the line must be its LF, and the CR goes in just before it. For an empty line
// size() - 1 would wrap around and insert would throw std::out_of_range. Expected texts need this
// because an entry that comes in with LF alone goes out with CR LF.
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
// False drops the lines that hold the pronunciation mark, which kDefault keeps.
const ThinningOptions kDeletePronunciation{false, 0};
// One extra word is let through: "a b" passes, while "a b c" is still dropped.
const ThinningOptions kTwoWords{true, 1};

// CRs are taken out before a line is tested, so one between the colon and the space, or ahead of
// the lead mark, changes nothing. In EndOfTextInsideALine the literal is split after 0x1A because
// the digit 2 would otherwise be read as part of the hex escape. The NUL rows need the s suffix,
// since a plain literal added to a string ends at its first NUL. A line that 0x1A breaks off is
// written without a line end.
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
    // Both calls are held to the same text, so neither the block size nor the fourth argument may
    // show in the output.
    EXPECT_EQ(Thin(c.input, c.options, blockSize, 5), c.output);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinStreamTest, testing::ValuesIn(kCases), CaseName());

// What the run counts, on sources that show each count.
struct SummaryCase {
  const char* name;
  std::string input;
  ThinningSummary expected;  // the encoding is not compared here
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const SummaryCase& row, std::ostream* out) { *out << row.name; }

// All five arguments have the same type, so two swapped ones would still compile. The counts not
// set here keep the defaults of ThinningSummary, and the test compares those as well.
ThinningSummary Counts(std::uint64_t bytes, std::uint64_t lines, std::uint64_t kept,
                       std::uint64_t words, std::uint64_t noEnd) {
  ThinningSummary summary;
  summary.BytesRead = bytes;
  summary.LinesRead = lines;
  summary.LinesKept = kept;
  summary.DroppedForWords = words;
  summary.DroppedForNoHeadwordEnd = noEnd;
  return summary;
}

ThinningSummary WithPronunciationAndGroups(ThinningSummary summary, std::uint64_t pronunciation,
                                           std::uint64_t groups) {
  summary.DroppedForPronunciation = pronunciation;
  summary.GroupsRemoved = groups;
  return summary;
}

ThinningSummary WithLongLines(ThinningSummary summary, std::uint64_t lines, std::uint64_t pieces) {
  summary.LongLines = lines;
  summary.LongLinePieces = pieces;
  return summary;
}

// `at` is the offset of the 0x1A, which equals the number of bytes read before it; the 0x1A itself
// is in neither number. Nine bytes, the 0x1A and nine more make a source of 19 bytes and give 9
// and 9.
ThinningSummary WithEndOfText(ThinningSummary summary, std::uint64_t at, std::uint64_t after) {
  summary.EndOfTextAt = at;
  summary.BytesAfterEndOfText = after;
  return summary;
}

// Cut into pieces of kMaxLinePiece, kMaxLinePiece and 5 bytes, the last one being four x and the
// LF.
const std::string kLong = EntryOfLength(2 * kMaxLinePiece + 5);

// Each piece of a long line counts as a line read. kLong gives three and the entry after it one,
// so 4 are read; the first piece and that entry are kept, and the other two pieces have no
// headword end. In EachWayOfDropping two groups stand side by side, and the count expected for
// them is 1.
const SummaryCase kSummaries[] = {
    {"EmptySource", "", Counts(0, 0, 0, 0, 0)},
    {"EachWayOfDropping",
     M + "a : " + O + "x" + C + O + "y" + C + "\r\n" + M + "a b : 1\r\n" + M + "a\r\n" + M +
         "a : " + P + "\r\n",
     WithPronunciationAndGroups(Counts(50, 4, 1, 1, 1), 1, 1)},
    {"LongLineInThreePieces", kLong + M + "b : 2\r\n",
     WithLongLines(Counts(kLong.size() + 9, 4, 2, 0, 2), 1, 3)},
    {"LinesOfExactlyAPieceAreNotCut", EntryOfLength(kMaxLinePiece) + EntryOfLength(kMaxLinePiece),
     Counts(2 * kMaxLinePiece, 2, 2, 0, 0)},
    {"EndOfTextWithBytesAfterIt", M + "a : 1\r\n\x1A" + M + "b : 2\r\n",
     WithEndOfText(Counts(9, 1, 1, 0, 0), 9, 9)},
    {"EndOfTextAsTheLastByte", M + "a : 1\r\n\x1A", WithEndOfText(Counts(9, 1, 1, 0, 0), 9, 0)},
};

class ThinStreamSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(ThinStreamSummaryTest, CountsAtEveryBlockSize) {
  const SummaryCase& c = GetParam();
  for (const std::size_t blockSize : kBlockSizes) {
    SCOPED_TRACE("block size " + std::to_string(blockSize));
    StringSource source(c.input, 5);
    StringSink sink;
    // Pronunciation lines have to be deleted here, or the last line of EachWayOfDropping would be
    // kept and its count would stay 0.
    const ThinningSummary s =
        ThinStream(source, sink, kDeletePronunciation, kShiftJisFormat, blockSize);
    const ThinningSummary& e = c.expected;
    EXPECT_EQ(s.BytesRead, e.BytesRead);
    EXPECT_EQ(s.LinesRead, e.LinesRead);
    EXPECT_EQ(s.LinesKept, e.LinesKept);
    EXPECT_EQ(s.DroppedForWords, e.DroppedForWords);
    EXPECT_EQ(s.DroppedForNoHeadwordEnd, e.DroppedForNoHeadwordEnd);
    EXPECT_EQ(s.DroppedForPronunciation, e.DroppedForPronunciation);
    EXPECT_EQ(s.GroupsRemoved, e.GroupsRemoved);
    EXPECT_EQ(s.LongLines, e.LongLines);
    EXPECT_EQ(s.LongLinePieces, e.LongLinePieces);
    EXPECT_EQ(s.EndOfTextAt, e.EndOfTextAt);
    EXPECT_EQ(s.BytesAfterEndOfText, e.BytesAfterEndOfText);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinStreamSummaryTest, testing::ValuesIn(kSummaries), CaseName());

// A source as the run takes it, its encoding decided from its first block.
struct SourceCase {
  const char* name;
  std::string input;
  std::string output;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const SourceCase& row, std::ostream* out) { *out << row.name; }

const std::string kMark(kUtf8Mark);
const std::string U = utf8::kLeadMark;

// Utf8WithoutMark loses its first line only when the text is recognised as UTF-8, because the
// pronunciation mark has other bytes in Shift-JIS.
const SourceCase kSources[] = {
    {"Utf8MarkWrittenOnceAtTheStart", kMark + U + "a : " + utf8::kOpen + "x" + utf8::kClose + "\n",
     kMark + U + "a : \r\n"},
    // Without the mark taken off, ■ would be a two-byte lead mark after it.
    {"Utf8MarkIsNotPartOfTheFirstLine", kMark + "a : x\n", kMark + "a : x\r\n"},
    {"Utf8MarkKeptWhenEveryLineIsDropped", kMark + U + "a b : x\r\n", kMark},
    {"Utf8MarkOfAnEmptyText", kMark, kMark},
    {"Utf8WithoutMark", U + "a : " + utf8::kPronunciation + "\r\n" + U + "b : x\r\n",
     U + "b : x\r\n"},
    {"ShiftJisUnchanged", M + "a : " + O + "x" + C + "\r\n", M + "a : \r\n"},
};

class ThinSourceTest : public testing::TestWithParam<SourceCase> {};

TEST_P(ThinSourceTest, ThinsInTheDecidedEncoding) {
  const SourceCase& c = GetParam();
  for (const std::size_t blockSize : kBlockSizes) {
    SCOPED_TRACE("block size " + std::to_string(blockSize));
    // The block size goes down to 1, less than the three bytes of the mark, and the decided
    // encoding must still be the same.
    EXPECT_EQ(ThinSource(c.input, kDeletePronunciation, blockSize, 1).text, c.output);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinSourceTest, testing::ValuesIn(kSources), CaseName());

TEST(ThinSource, CountsTheMarkAsRead) {
  // Three bytes of mark and six of "a : x\n" put the 0x1A at offset 9, and zz is the two bytes
  // after it.
  const ThinnedText thinned = ThinSource(kMark + "a : x\n\x1A" + "zz", {});
  EXPECT_EQ(thinned.summary.BytesRead, 9U);
  EXPECT_EQ(thinned.summary.EndOfTextAt, 9U);
  EXPECT_EQ(thinned.summary.BytesAfterEndOfText, 2U);
  EXPECT_TRUE(thinned.summary.Encoding.Utf8Mark);
}

// Gives `text` in one read, then fails every read: what follows a 0x1A in it must not be
// needed by the run.
class SourceFailingAfter : public ByteSource {
 public:
  SourceFailingAfter(std::string text, bool endsByItself)
      : text_(std::move(text)), endsByItself_(endsByItself) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    // The read is counted before the throw, so a failed one shows in Reads() too.
    if (reads_++ > 0) throw ThinningError("read past the end of the text");
    // Copies from the start of the text, at most `size` bytes. A smaller buffer would lose the
    // rest, so the block must hold all 13 bytes of the text used below.
    return text_.copy(buffer, size);
  }

  bool EndsByItself() const override { return endsByItself_; }
  int Reads() const { return reads_; }

 private:
  std::string text_;
  bool endsByItself_;
  int reads_ = 0;
};

TEST(ThinStream, WhatFollowsTheEndOfTextIsNeverNeeded) {
  // One read delivers everything, so the 3 bytes after the 0x1A are known in both cases. The file
  // is then read once more to count its rest; that read throws, and the run has to absorb the
  // error and keep the 3. The pipe must not be read again, since such a read could wait for input
  // that never comes.
  const std::string text = M + "a : 1\r\n\x1A" + "zzz";
  for (const bool endsByItself : {true, false}) {
    SCOPED_TRACE(endsByItself ? "a file" : "a pipe");
    // A pipe is not read past the 0x1A; a failing read of a file's rest ends only the count.
    SourceFailingAfter source(text, endsByItself);
    StringSink sink;
    ThinningSummary summary;
    ASSERT_NO_THROW(summary = ThinStream(source, sink, {}, kShiftJisFormat));
    EXPECT_EQ(sink.text, M + "a : 1\r\n");
    EXPECT_EQ(summary.EndOfTextAt, 9U);
    EXPECT_EQ(summary.BytesAfterEndOfText, 3U);
    EXPECT_EQ(source.Reads(), endsByItself ? 2 : 1);
  }
}

}  // namespace
