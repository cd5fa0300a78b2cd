// The streaming and the threaded run against the thinning rules written the plain way, on random
// and edge texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "testing/CaseName.h"
#include "testing/ReferenceThinning.h"
#include "testing/StringStreams.h"
#include "testing/SummaryCounts.h"
#include "thinning/stream/ParallelThinning.h"

namespace {

using namespace std::string_literals;

// Random texts made mostly of the bytes the rules look at, so that markers, separators,
// CRs, NULs, 0x1A and line cuts meet in every combination.
std::string RandomText(std::mt19937& random, const std::string& bytes) {
  const int shape = std::uniform_int_distribution<int>(0, 9)(random);
  // Now and then a text with long lines, so that pieces are cut at every offset.
  const std::size_t length =
      std::uniform_int_distribution<std::size_t>(0, shape == 0 ? 9000 : 300)(random);
  std::string text;
  for (std::size_t k = 0; k < length; ++k) {
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    if (shape == 0 && pick < 97) {
      text += 'a';
    } else if (pick == 99 && shape == 1) {
      text += '\x1A';
    } else {
      text += bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)];
    }
  }
  return text;
}

struct FormatCase {
  const char* name;
  const DictionaryFormat& format;
  // The bytes of the format's markers and a few others, with the ASCII the rules look at.
  std::string bytes;
  // Bytes that spell a marker's start inside a character.
  std::string insideACharacter;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

const FormatCase kFormats[] = {
    // A ｛ at the second byte of 蛯 (88 81): a marker all the same, counted.
    {"ShiftJis", kShiftJisFormat,
     " :{\r\n\x81\x6F\x70\x79\x94\xAD"
     "a\0"s,
     "\x88\x81\x6F"},
    // Lead bytes of every length, so that the lead mark takes one to four bytes.
    {"Utf8", kUtf8Format,
     " :{\r\n\xEF\xBD\x9B\x9D\xE3\x80\x90\xE7\x99\xBA\xC2\xF0"
     "a\0"s,
     "\xEF\xBD\x9C"},
    // The single shifts and characters whose bytes pair up across a marker's, so that a
    // marker's bytes stand both at and inside a character; bytes that are no EUC-JP.
    {"EucJp", kEucJpFormat,
     " :{\r\n\xA1\xD0\xD1\xDA\xC8\xAF\xB0\x8E\x8F\x90\xFF"
     "a\0"s,
     "\xB0\xA1\xD0\xA4"},
};

class Differential : public testing::TestWithParam<FormatCase> {};

TEST_P(Differential, StreamingRunMatchesThePlainRulesOnRandomTexts) {
  const FormatCase& format = GetParam();
  std::mt19937 random(20261220);
  const ThinningOptions kOptions[] = {{true, 0}, {false, 0}, {true, 1}, {false, 1}};
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random, format.bytes);
    const ThinningOptions& options = kOptions[round % 4];
    const std::size_t blockSize = std::uniform_int_distribution<std::size_t>(1, 700)(random);
    ASSERT_EQ(Thin(text, options, blockSize, std::string::npos, format.format),
              ReferenceThinning(text, options, format.format))
        << "round " << round << ", block size " << blockSize;
  }
}

TEST_P(Differential, ParallelRunMatchesTheSerialRunOnRandomTexts) {
  const FormatCase& format = GetParam();
  std::mt19937 random(20261221);
  const ThinningOptions kOptions[] = {{true, 0}, {false, 0}, {true, 1}, {false, 1}};
  for (int round = 0; round < 1000; ++round) {
    const std::string text = RandomText(random, format.bytes);
    const ThinningOptions& options = kOptions[round % 4];
    const std::size_t blockSize = std::uniform_int_distribution<std::size_t>(1, 3000)(random);
    const std::size_t workers = std::uniform_int_distribution<std::size_t>(1, 4)(random);
    StringSource serialSource(text);
    StringSink serial;
    const ThinningSummary serialSummary = ThinStream(serialSource, serial, options, format.format);
    StringSource source(text);
    StringSink sink;
    const ThinningSummary summary =
        ThinInParallel(source, sink, options, format.format, workers, blockSize);
    ASSERT_EQ(sink.text, serial.text)
        << "round " << round << ", block size " << blockSize << ", " << workers << " workers";
    ASSERT_EQ(CountsOf(summary), CountsOf(serialSummary)) << "round " << round;
  }
}

// Entry lines of every length around a piece, with LF and with CR LF, and a group, a
// label, a separator or a line end at every place a step or the piece's end can fall.
TEST_P(Differential, LinesAroundAPieceMatchThePlainRules) {
  const FormatCase& format = GetParam();
  const std::string lead(format.format.EntryMark);
  const std::string open(format.format.GroupOpen);
  const std::string close(format.format.GroupClose);
  const std::string label(format.format.LabelStart);
  const std::string tails[] = {open + "y" + close + "z", label, open + "y", close, " : ", "\r"};
  for (std::size_t length = kMaxLinePiece - 40; length <= kMaxLinePiece + 2; ++length) {
    for (const std::string& tail : tails) {
      for (const char* end : {"\n", "\r\n"}) {
        std::string line = lead + "w : " + open + "g" + close + "b";
        line += std::string(length - std::min(length, line.size() + tail.size()), 'x') + tail;
        const std::string text = line + end + lead + "v : " + line + end;
        for (const ThinningOptions& options :
             {ThinningOptions{true, 0}, ThinningOptions{false, 0}}) {
          ASSERT_EQ(Thin(text, options, kDefaultBlockSize, std::string::npos, format.format),
                    ReferenceThinning(text, options, format.format))
              << "length " << length << ", tail " << tail;
        }
      }
    }
  }
}

// A line end, a CR LF, a group, a label, a separator or a lone ｝ at every offset of the
// scan's steps (up to 64 bytes) and across two of them, in a line that starts at every
// offset too, with many short lines after it, so that all of them are scanned in one pass;
// the counts too are those of the long way.
TEST_P(Differential, MarkersAtEveryBlockOffsetMatchThePlainRules) {
  const FormatCase& format = GetParam();
  const std::string lead(format.format.EntryMark);
  const std::string open(format.format.GroupOpen);
  const std::string close(format.format.GroupClose);
  const std::string label(format.format.LabelStart);
  const std::string pieces[] = {open + "g" + close,
                                open + "g" + close + open + "h" + close,
                                open + "g" + close + "\r\n",
                                label,
                                close,
                                open + "g",
                                " : ",
                                " x",
                                "\r",
                                "\r\n",
                                "\n",
                                format.insideACharacter,
                                format.insideACharacter + close};
  const std::string first = lead + "a : b\r\n";
  std::string shortLines;
  for (int k = 0; k < 6; ++k) {
    shortLines += lead + "a : b\r\n\r\n" + lead + "c d : e\n\n" + lead + "f : " + open + "g" +
                  close + "\r\n" + lead + "h : " + label + "\n";
  }
  for (std::size_t shift = 0; shift < 140; ++shift) {
    for (const std::string& piece : pieces) {
      const std::string padding(shift, 'x');
      // The scan begins at the second line, the first one read the long way.
      const std::string texts[] = {
          first + lead + "w : " + padding + piece + "z\r\n" + shortLines,
          first + lead + "v : " + padding + "\r\n" + lead + "w : " + piece + "z\r\n" + shortLines,
      };
      for (const std::string& text : texts) {
        for (const ThinningOptions& options :
             {ThinningOptions{true, 0}, ThinningOptions{false, 0}, ThinningOptions{true, 1}}) {
          StringSource source(text);
          StringSink sink;
          const ThinningSummary summary = ThinStream(source, sink, options, format.format);
          ASSERT_EQ(sink.text, ReferenceThinning(text, options, format.format))
              << "shift " << shift << ", piece " << piece;
          // Read a byte at a time, every line goes the long way.
          StringSource slowSource(text);
          StringSink slow;
          ASSERT_EQ(CountsOf(summary),
                    CountsOf(ThinStream(slowSource, slow, options, format.format, kMinBlockSize)))
              << "shift " << shift << ", piece " << piece;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Differential, testing::ValuesIn(kFormats), CaseName());

}  // namespace
