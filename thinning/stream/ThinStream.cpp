#include "thinning/stream/ThinStream.h"

#include "thinning/rules/EntryLineFilter.h"
#include "thinning/rules/HeadwordRule.h"
#include "thinning/scan/Scan.h"
#include "thinning/stream/BlockWriter.h"
#include "thinning/stream/TextLineReader.h"

namespace {

// Whether a line that shows only ASCII would be kept or dropped otherwise with a lead mark
// of one byte (UTF-8, EUC-JP) than with the two bytes of Shift_JIS: only a space right
// after its first byte can tell.
bool DependsOnLeadMark(std::string_view line, int maxExtraWords) {
  const auto passes = [&](const DictionaryFormat& format) {
    return TestHeadword(line, format, maxExtraWords) == HeadwordVerdict::Passes;
  };
  return line.size() > 1 && line[1] == ' ' && passes(kShiftJisFormat) != passes(kUtf8Format);
}

// Thins the text in `fixed`, or in the format `deciding` finds, which may come only as the
// text is read: until then a line thins by the Shift_JIS rules, the long way.
ThinningSummary Thin(TextLineReader& reader, BlockWriter& writer, const ThinningOptions& options,
                     const DictionaryFormat* fixed, DecidingSource* deciding) {
  const ScanKernel& scans = ChosenScanKernel();
  ThinningSummary summary;
  // A kept piece cut from a longer line has no LF of its own; it gets a line end once it
  // is known that more input follows, so that it is not glued to the next line written.
  bool lineEndOwed = false;
  // How many pieces the line being read has given so far, when it was cut.
  std::uint64_t piecesOfCutLine = 0;

  for (;;) {
    // Most lines are examined and written in one pass, straight from the reader's buffer;
    // the rest go the long way below, and so does the line after a cut piece, which has
    // a line end owed or a long line to count.
    const DictionaryFormat* known = deciding ? deciding->Format() : fixed;
    if (known && !lineEndOwed && piecesOfCutLine == 0) {
      const ScannedLines scanned = scans.ScanLines(writer.Space(), writer.Room(), reader.Buffered(),
                                                   *known, options, summary);
      if (scanned.Consumed > 0) {
        reader.Skip(scanned.Consumed);
        writer.Commit(scanned.Written);
        continue;
      }
    }

    std::string_view line;
    if (!reader.Next(line)) break;
    ++summary.LinesRead;
    // Reading on may have decided the format.
    known = deciding ? deciding->Format() : fixed;
    if (!known) {
      known = &kShiftJisFormat;
      if (DependsOnLeadMark(line, options.MaxExtraWords)) {
        deciding->NoteLeadMarkDependence(summary.LinesRead);
      }
    }
    const DictionaryFormat& format = *known;
    if (lineEndOwed) {
      char* space = writer.Space();
      space[0] = '\r';
      space[1] = '\n';
      writer.Commit(2);
      lineEndOwed = false;
    }
    if (piecesOfCutLine > 0) {
      if (piecesOfCutLine == 1) ++summary.LongLines;
      summary.LongLinePieces += piecesOfCutLine == 1 ? 2 : 1;
    }
    const bool cut = line.size() == kMaxLinePiece && line.back() != '\n';
    piecesOfCutLine = cut ? piecesOfCutLine + 1 : 0;

    const HeadwordVerdict headword = TestHeadword(line, format, options.MaxExtraWords);
    if (headword != HeadwordVerdict::Passes) {
      ++(headword == HeadwordVerdict::NoEnd ? summary.DroppedForNoHeadwordEnd
                                            : summary.DroppedForWords);
      continue;
    }

    char* const output = writer.Space();
    const FilteredLine filtered = FilterEntryLine(output, line, format, options.KeepPronunciation);
    summary.MarkersAtTrailBytes += filtered.MarkersAtTrailBytes;
    if (!filtered.Kept) {
      ++summary.DroppedForPronunciation;
      continue;
    }
    ++summary.LinesKept;
    summary.GroupsRemoved += filtered.GroupsRemoved;
    std::size_t length = filtered.Length;
    // Only the last byte of a line can be its LF; it goes out as CR LF.
    if (length > 0 && output[length - 1] == '\n') {
      output[length - 1] = '\r';
      output[length++] = '\n';
    } else {
      lineEndOwed = true;
    }
    writer.Commit(length);
  }
  writer.Flush();
  summary.BytesRead = reader.BytesRead();
  summary.EndOfTextAt = reader.EndOfTextAt();
  summary.BytesAfterEndOfText = reader.BytesAfterEndOfText();
  return summary;
}

}  // namespace

ThinningSummary ThinStream(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                           const DictionaryFormat& format, std::size_t blockSize) {
  TextLineReader reader(source, blockSize);
  BlockWriter writer(sink, blockSize);
  return Thin(reader, writer, options, &format, nullptr);
}

ThinnedInPlace ThinInPlace(std::span<char> text, std::span<char> output,
                           const ThinningOptions& options,
                           const DictionaryFormat& format) noexcept {
  TextLineReader reader(text);
  BlockWriter writer(output);
  const ThinningCounts counts = Thin(reader, writer, options, &format, nullptr);
  return {counts, writer.Used()};
}

ThinningSummary ThinDecidingStream(DecidingSource& source, ByteSink& sink,
                                   const ThinningOptions& options, std::size_t blockSize) {
  TextLineReader reader(source, blockSize);
  BlockWriter writer(sink, blockSize);
  ThinningSummary summary = Thin(reader, writer, options, nullptr, &source);
  summary.Encoding = source.Decision();
  return summary;
}
