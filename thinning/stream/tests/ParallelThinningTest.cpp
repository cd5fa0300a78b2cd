// The threaded run: the serial run's output and counts, and its failures.
#include "thinning/stream/ParallelThinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "testing/CaseName.h"
#include "testing/ErrorOf.h"
#include "testing/ShiftJis.h"
#include "testing/StringStreams.h"
#include "testing/SummaryCounts.h"
#include "testing/TempDirectory.h"
#include "testing/Utf8Text.h"
#include "thinning/ThinningError.h"
#include "thinning/ThinningRun.h"

namespace {

using namespace sjis;

const std::string M = kLeadMark;
const std::string P = kPronunciation;
const std::string O = kOpen;
const std::string C = kClose;

// A few short lines of every kind: kept, dropped, with groups and pronunciation labels.
std::string ShortLines(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    const std::string word(static_cast<std::size_t>(k % 7), 'a');
    text += M + word + "b : " + P + "x" + O + "y" + C + "\n";
    text += M + word + " c : 2\r\n";
    text += M + word + "d {n} : " + std::to_string(k) + "\n";
  }
  return text;
}

struct Thinned {
  std::string text;
  ThinningSummary summary;
};

Thinned SerialThin(const std::string& input, const ThinningOptions& options) {
  StringSource source(input);
  StringSink sink;
  const ThinningSummary summary = ThinStream(source, sink, options, kShiftJisFormat);
  return {sink.text, summary};
}

Thinned ParallelThin(const std::string& input, const ThinningOptions& options, std::size_t workers,
                     std::size_t blockSize, std::size_t chunk = std::string::npos) {
  StringSource source(input, chunk);
  StringSink sink;
  const ThinningSummary summary =
      ThinInParallel(source, sink, options, kShiftJisFormat, workers, blockSize);
  return {sink.text, summary};
}

struct InputCase {
  const char* name;
  std::string input;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const InputCase& row, std::ostream* out) { *out << row.name; }

std::string LinesAroundAPiece() {
  std::string text;
  for (std::size_t length = kMaxLinePiece - 3; length <= kMaxLinePiece + 3; ++length) {
    text += EntryOfLength(length) + EntryOfLength(length, "\r\n") + ShortLines(1);
  }
  return text;
}

std::string CarriageReturnsEverywhere() {
  std::string text;
  for (std::size_t k = 0; k < 150; ++k) {
    text += std::string(k % 4, '\r') + EntryOfLength(8 + k % 50, "\r\n") + "\r";
    if (k % 9 == 0) text += M + "r :\r x\r\r\n";
  }
  return text;
}

const InputCase kInputs[] = {
    {"Empty", ""},
    {"OnlyLineFeeds", std::string(300, '\n')},
    {"NoFinalLineFeed", ShortLines(40) + M + "last : 1"},
    {"LinesLongerThanABlock", ShortLines(5) + EntryOfLength(3000) + ShortLines(5) +
                                  EntryOfLength(9000, "\r\n") + EntryOfLength(5000, "x") +
                                  ShortLines(3) + EntryOfLength(4095) + EntryOfLength(4094)},
    {"LongLineAtTheEnd", ShortLines(10) + EntryOfLength(7000, "x")},
    {"EndOfTextFirst", "\x1A" + ShortLines(10)},
    {"EndOfTextAfterALineFeed", ShortLines(30) + "\x1A" + ShortLines(10)},
    {"EndOfTextInsideALine", ShortLines(30) + M + "a : 1\x1A" + "2\n" + ShortLines(10)},
    {"EndOfTextInsideALongLine",
     ShortLines(3) + EntryOfLength(6000).substr(0, 4500) + "\x1A" + ShortLines(3)},
    {"EndOfTextAfterALongLine", ShortLines(3) + EntryOfLength(6000) + "ab\x1A" + ShortLines(3)},
    {"CarriageReturnsEverywhere", CarriageReturnsEverywhere()},
    {"LongRunOfCarriageReturns",
     std::string(5000, '\r') + ShortLines(3) + std::string(3000, '\r') + EntryOfLength(2047)},
    {"LinesAroundAPiece", LinesAroundAPiece()},
    {"NulBytes", std::string("\0\0\n", 3) + M + std::string("a : \0x\n", 7) + ShortLines(2)},
};

// Sizes that put block edges everywhere, from inside every line to far past the input.
const std::size_t kBlockSizes[] = {1, 3, 16, 100, 2047, 2048, 4096, kParallelBlockSize};
const std::size_t kWorkerCounts[] = {1, 2, 4};

class ParallelThinningTest : public testing::TestWithParam<InputCase> {};

TEST_P(ParallelThinningTest, GivesTheOutputAndCountsOfTheSerialRun) {
  const std::string& input = GetParam().input;
  for (const ThinningOptions options : {ThinningOptions{true, 0}, ThinningOptions{false, 1}}) {
    const Thinned serial = SerialThin(input, options);
    for (const std::size_t blockSize : kBlockSizes) {
      for (const std::size_t workers : kWorkerCounts) {
        SCOPED_TRACE("block size " + std::to_string(blockSize) + ", " + std::to_string(workers) +
                     " workers");
        const Thinned parallel = ParallelThin(input, options, workers, blockSize);
        EXPECT_EQ(parallel.text, serial.text);
        EXPECT_EQ(CountsOf(parallel.summary), CountsOf(serial.summary));
      }
    }
    // A source that gives less than asked at a time.
    const Thinned parallel = ParallelThin(input, options, 3, 64, 5);
    EXPECT_EQ(parallel.text, serial.text);
    EXPECT_EQ(CountsOf(parallel.summary), CountsOf(serial.summary));
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ParallelThinningTest, testing::ValuesIn(kInputs), CaseName());

// Gives a string and fails, as a file that cannot be read on, once `failAt` bytes are given.
class FailingSource : public ByteSource {
 public:
  FailingSource(std::string data, std::size_t failAt) : data_(std::move(data)), failAt_(failAt) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    if (given_ == failAt_) throw ThinningError("cannot read on");
    const std::size_t count = std::min({size, failAt_ - given_, data_.size() - given_});
    data_.copy(buffer, count, given_);
    given_ += count;
    return count;
  }

  std::size_t Given() const { return given_; }

 private:
  std::string data_;
  std::size_t failAt_;
  std::size_t given_ = 0;
};

// Takes `room` bytes and fails, as a full disk does, on the write that goes past them.
class FailingSink : public ByteSink {
 public:
  explicit FailingSink(std::size_t room) : room_(room) {}

  void Write(const char* data, std::size_t size) override {
    if (text.size() + size > room_) throw ThinningError("cannot write on");
    text.append(data, size);
  }

  std::string text;

 private:
  std::size_t room_;
};

// The threads of this process, where the system tells; none left behind by a run.
std::size_t ThreadCount() {
#ifdef __linux__
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
#else
  return 0;
#endif
}

// A joined thread stays listed a moment after it has ended: the count once the threads of
// earlier runs are gone, waiting a second at most for it to come down to `expected`.
std::size_t ThreadCountAfterJoin(std::size_t expected) {
  std::size_t count = ThreadCount();
  for (int wait = 0; count > expected && wait < 200; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    count = ThreadCount();
  }
  return count;
}

// The thread count to come back to after a run: taken after a first run, so that a thread
// a sanitizer's runtime starts once, with the first thread, does not count as left behind,
// and the lowest of a few looks, so that a thread of that run still listed does not count.
std::size_t ThreadCountBetweenRuns() {
  StringSource source("");
  StringSink sink;
  ThinInParallel(source, sink, {}, kShiftJisFormat, 1, 1);
  std::size_t lowest = ThreadCount();
  for (int look = 0; look < 10; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    lowest = std::min(lowest, ThreadCount());
  }
  return lowest;
}

const std::string kManyLines = ShortLines(2000);

// The lines of `text` that end within its first `count` bytes.
std::string WholeLinesOf(const std::string& text, std::size_t count) {
  const std::size_t lastLf = text.substr(0, count).rfind('\n');
  return text.substr(0, lastLf == std::string::npos ? 0 : lastLf + 1);
}

TEST(ParallelThinning, ReadFailureComesAfterEveryLineReadWhole) {
  const ThinningOptions options{};
  for (const std::size_t failAt : {std::size_t{0}, std::size_t{1}, std::size_t{5000},
                                   std::size_t{50001}, kManyLines.size() - 1}) {
    std::string serialError;
    {
      FailingSource source(kManyLines, failAt);
      StringSink sink;
      serialError = ErrorOf([&] { ThinStream(source, sink, options, kShiftJisFormat); });
    }
    const std::size_t threads = ThreadCountBetweenRuns();
    for (const std::size_t blockSize : {std::size_t{64}, std::size_t{4096}, kParallelBlockSize}) {
      SCOPED_TRACE("fails at " + std::to_string(failAt) + ", block size " +
                   std::to_string(blockSize));
      FailingSource source(kManyLines, failAt);
      StringSink sink;
      EXPECT_EQ(
          ErrorOf([&] { ThinInParallel(source, sink, options, kShiftJisFormat, 3, blockSize); }),
          serialError);
      EXPECT_EQ(sink.text, Thin(WholeLinesOf(kManyLines, failAt), options));
      EXPECT_EQ(ThreadCountAfterJoin(threads), threads);
    }
  }
}

TEST(ParallelThinning, ReadFailureInsideALongLine) {
  const std::string input = ShortLines(50) + EntryOfLength(20000) + ShortLines(50);
  const std::string serial = Thin(input, {});
  const std::size_t threads = ThreadCountBetweenRuns();
  FailingSource source(input, input.find(std::string(1000, 'x')) + 10000);
  StringSink sink;
  EXPECT_EQ(ErrorOf([&] { ThinInParallel(source, sink, {}, kShiftJisFormat, 2, 256); }),
            "cannot read on");
  EXPECT_TRUE(serial.starts_with(sink.text));
  EXPECT_EQ(ThreadCountAfterJoin(threads), threads);
}

TEST(ParallelThinning, WriteFailureStopsThePipeline) {
  std::string input;
  while (input.size() < (std::size_t{4} << 20)) input += kManyLines;
  const std::string serial = Thin(input, {});
  const std::size_t threads = ThreadCountBetweenRuns();
  for (const std::size_t room : {std::size_t{0}, std::size_t{100}, std::size_t{1} << 20}) {
    SCOPED_TRACE("room " + std::to_string(room));
    FailingSource source(input, std::string::npos);
    FailingSink sink(room);
    EXPECT_EQ(ErrorOf([&] { ThinInParallel(source, sink, {}, kShiftJisFormat, 4, 4096); }),
              "cannot write on");
    EXPECT_TRUE(serial.starts_with(sink.text));
    // The reader stops within a ring of blocks of the failure.
    EXPECT_LT(source.Given(), input.size() / 2);
    EXPECT_EQ(ThreadCountAfterJoin(threads), threads);
  }
}

TEST(ParallelThinning, Utf8TextKeepsItsMarkOnceAndItsRules) {
  const std::string& mark = utf8::kLeadMark;
  std::string input(kUtf8Mark);
  for (int k = 0; k < 4000; ++k) {
    input += mark + "w" + std::to_string(k % 9) + " : " + utf8::kPronunciation + "x" + utf8::kOpen +
             "y" + utf8::kClose + "\r\n";
    input += mark + "two words : 1\n" + mark + "w : z" + utf8::kOpen + "\n";
  }
  const ThinningOptions options{false, 0};
  StringSource source(input);
  const StartBytes start = ReadStartBytes(source);
  const auto encoding = DecideEncoding(start.Bytes, !start.TextEnded, options.Encoding);
  StringSink sink;
  // Any size from the threshold up sends the text through the threaded run.
  const ThinningSummary summary = ThinText(start.Bytes, source, sink, encoding, options, "source",
                                           kDefaultBlockSize, kParallelThreshold);
  const ThinnedText serial = ThinSource(input, options);
  EXPECT_EQ(sink.text, serial.text);
  EXPECT_EQ(CountsOf(summary), CountsOf(serial.summary));
  EXPECT_TRUE(sink.text.starts_with(kUtf8Mark));
  EXPECT_FALSE(sink.text.substr(kUtf8Mark.size()).find(kUtf8Mark) != std::string::npos);
}

TEST(ParallelThinning, BigFileThroughTheRunMatchesTheSerialEngine) {
  TempDirectory dir;
  std::string input;
  while (input.size() < kParallelThreshold + 12345) input += kManyLines;
  WriteBytes(dir / "dict.txt", input);
  const ThinningSummary summary = RunThinning(dir / "dict.txt", dir / "out.txt", {false, 0});
  const Thinned serial = SerialThin(input, {false, 0});
  EXPECT_EQ(ReadBytes(dir / "out.txt"), serial.text);
  EXPECT_EQ(CountsOf(summary), CountsOf(serial.summary));
}

#ifndef _WIN32
TEST(ParallelThinning, FullDiskStopsTheRunOfABigFile) {
  TempDirectory dir;
  std::string input;
  while (input.size() < kParallelThreshold) input += kManyLines;
  WriteBytes(dir / "dict.txt", input);
  const std::size_t threads = ThreadCountBetweenRuns();
  EXPECT_EQ(ErrorOf([&] { RunThinning(dir / "dict.txt", "/dev/full", {}); }),
            "変換先ファイルに書き込めません: /dev/full (" +
                std::make_error_code(std::errc::no_space_on_device).message() +
                ")。変換先ファイルは途中までしか書かれていません: /dev/full");
  EXPECT_EQ(ThreadCountAfterJoin(threads), threads);
}
#endif

}  // namespace
