// Runs the whole thinning stream over arbitrary bytes, with the options, the block size,
// the size of the source's reads and the threaded run's worker count taken from the
// input, and checks what must hold for every source.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "testing/ReferenceThinning.h"
#include "testing/StringStreams.h"
#include "thinning/encoding/SourceEncoding.h"
#include "thinning/scan/Scan.h"
#include "thinning/stream/ParallelThinning.h"
#include "thinning/stream/ThinStream.h"

namespace {

constexpr std::size_t kNone = std::string::npos;

// The input's first bytes choose how the run is made; the rest is the source.
struct FuzzRun {
  ThinningOptions options;
  const DictionaryFormat* format = &kShiftJisFormat;
  std::size_t blockSize = kMinBlockSize;
  std::size_t readSize = kNone;  // the most the source gives in one read
  std::size_t workers = 1;       // of the threaded run
  std::size_t splitHint = 0;     // where, in 256ths of the source, to look for a line to split at
  std::string source;
};

constexpr std::size_t kHeaderSize = 5;

FuzzRun Decode(const std::uint8_t* data, std::size_t size) {
  std::uint8_t header[kHeaderSize] = {};
  const std::size_t headerSize = std::min(size, kHeaderSize);
  std::copy_n(data, headerSize, header);
  FuzzRun run;
  run.options.KeepPronunciation = (header[0] & 1) != 0;
  run.options.MaxExtraWords = (header[0] >> 1) & 1;
  if ((header[0] >> 2) & 1) {
    run.format = &kUtf8Format;
  } else if ((header[0] >> 5) & 1) {
    run.format = &kEucJpFormat;
  }
  run.workers = 1 + ((header[0] >> 3) & 3);
  // Blocks up to twice a piece: the sizes that put boundaries inside lines and pieces.
  run.blockSize =
      kMinBlockSize + static_cast<std::size_t>(header[1] | header[2] << 8) % (2 * kMaxLinePiece);
  if (header[3] != 0) run.readSize = header[3];
  run.splitHint = header[4];
  run.source.assign(reinterpret_cast<const char*>(data) + headerSize, size - headerSize);
  return run;
}

// The source read in one piece and the output written in one piece.
std::string InOnePiece(const std::string& source, const ThinningOptions& options,
                       const DictionaryFormat& format) {
  return Thin(source, options, std::max(source.size(), kMinBlockSize), std::string::npos, format);
}

// The lines of a text, each with its line end; the last may have none.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t length = std::min(text.find('\n'), text.size() - 1) + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::string Without(std::string text, std::string_view bytes) {
  std::erase_if(text, [&](char c) { return bytes.find(c) != kNone; });
  return text;
}

void RequireCrLfLines(std::string_view output) {
  for (std::size_t k = 0; k < output.size(); ++k) {
    if (output[k] == '\r') {
      Require(k + 1 < output.size() && output[k + 1] == '\n', "a CR is written only before an LF");
    } else if (output[k] == '\n') {
      Require(k > 0 && output[k - 1] == '\r', "every LF is written as CR LF");
    }
  }
  for (const std::string_view line : Lines(output)) {
    const std::size_t lineEnd = line.ends_with('\n') ? 2 : 0;
    Require(line.size() - lineEnd <= kMaxLinePiece, "no written line is longer than a piece");
  }
}

// Leaving pronunciation lines out, or allowing fewer words, only leaves whole lines out.
void RequireFewerLines(const std::string& source, const DictionaryFormat& format,
                       const ThinningOptions& fewer, const ThinningOptions& more,
                       bool onlyPronunciationLines) {
  const std::string fewerText = InOnePiece(source, fewer, format);
  const std::string moreText = InOnePiece(source, more, format);
  const std::vector<std::string_view> fewerLines = Lines(fewerText);
  std::vector<std::string_view> moreLines = Lines(moreText);
  Require(IsSubsequence(fewerLines, moreLines), "a stricter setting only leaves whole lines out");
  if (!onlyPronunciationLines) return;
  // Which lines are left out does not depend on how they are matched up: equal lines
  // either all hold a label or none does.
  for (const std::string_view line : fewerLines) {
    moreLines.erase(std::find(moreLines.begin(), moreLines.end(), line));
  }
  for (const std::string_view line : moreLines) {
    Require(Contains(line, format.LabelStart),
            "only lines holding 【発 are left out as pronunciation lines");
  }
}

}  // namespace

// Any text gets a decision, and a bad byte it names lies within the text.
void RequireDecision(const std::string& source) {
  const auto decision = DecideEncoding(source, false, EncodingChoice::Auto);
  Require(decision.has_value(), "the whole of a text always decides its encoding");
  Require(!decision->FirstInvalidAt || *decision->FirstInvalidAt < source.size(),
          "the first bad byte lies within the text");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzRun run = Decode(data, size);
  RequireDecision(run.source);
  const DictionaryFormat& format = *run.format;
  const auto inOnePiece = [&](const std::string& source, const ThinningOptions& options) {
    return InOnePiece(source, options, format);
  };
  const std::string output = Thin(run.source, run.options, run.blockSize, run.readSize, format);

  Require(output == inOnePiece(run.source, run.options),
          "the output is the same at every block size and read size");
  RequireCrLfLines(output);
  Require(output == ReferenceThinning(run.source, run.options, format),
          "the output is what the rules give when applied a byte at a time");
  for (const ScanKernel& kernel : AvailableScanKernels()) {
    UseScanKernel(kernel);
    Require(Thin(run.source, run.options, run.blockSize, run.readSize, format) == output,
            "every kernel of the one-pass scan gives the same output");
  }
  {
    StringSource source(run.source, run.readSize);
    StringSink sink;
    ThinInParallel(source, sink, run.options, format, run.workers, run.blockSize);
    Require(sink.text == output, "the threaded run gives the same output at every block size");
  }

  const std::string beforeEnd = run.source.substr(0, run.source.find('\x1A'));
  Require(inOnePiece(beforeEnd, run.options) == output, "nothing from the first 0x1A on counts");
  Require(inOnePiece(Without(run.source, "\r"), run.options) == output,
          "no CR counts, wherever it stands");
  Require(IsSubsequence(Without(output, "\r\n"), Without(beforeEnd, "\r\n")),
          "apart from line ends, the output only leaves source bytes out");

  const std::size_t lineEnd = beforeEnd.find('\n', beforeEnd.size() * run.splitHint / 256);
  if (lineEnd != kNone) {
    const std::string head = beforeEnd.substr(0, lineEnd + 1);
    const std::string tail = beforeEnd.substr(lineEnd + 1);
    Require(inOnePiece(head, run.options) + inOnePiece(tail, run.options) == output,
            "each line is thinned on its own, whatever comes before or after it");
  }

  ThinningOptions keepAll = run.options;
  keepAll.KeepPronunciation = true;
  ThinningOptions dropPronunciation = run.options;
  dropPronunciation.KeepPronunciation = false;
  RequireFewerLines(beforeEnd, format, dropPronunciation, keepAll, true);
  ThinningOptions oneWord = run.options;
  oneWord.MaxExtraWords = 0;
  ThinningOptions twoWords = run.options;
  twoWords.MaxExtraWords = 1;
  RequireFewerLines(beforeEnd, format, oneWord, twoWords, false);
  return 0;
}
