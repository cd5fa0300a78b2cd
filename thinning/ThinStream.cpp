#include "ThinStream.h"

#include <cstring>

#include "BlockWriter.h"
#include "EntryLineFilter.h"
#include "HeadwordTest.h"
#include "LineScanDispatch.h"
#include "TextLineReader.h"

ThinningSummary ThinStream(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                           const DictionaryFormat& format, std::size_t blockSize) {
  TextLineReader reader(source, blockSize);
  BlockWriter writer(sink, blockSize);
  const LineScanFunction scanLine = ChosenLineScan();
  ThinningSummary summary;
  // A kept piece cut from a longer line has no LF of its own; it gets a line end once it
  // is known that more input follows, so that it is not glued to the next line written.
  bool lineEndOwed = false;
  // How many pieces the line being read has given so far, when it was cut.
  std::uint64_t piecesOfCutLine = 0;
  const auto writeOwedLineEnd = [&] {
    if (!lineEndOwed) return;
    char* space = writer.Space();
    space[0] = '\r';
    space[1] = '\n';
    writer.Commit(2);
    lineEndOwed = false;
  };
  const auto countPiece = [&](bool cut) {
    ++summary.LinesRead;
    if (piecesOfCutLine > 0) {
      if (piecesOfCutLine == 1) ++summary.LongLines;
      summary.LongLinePieces += piecesOfCutLine == 1 ? 2 : 1;
    }
    piecesOfCutLine = cut ? piecesOfCutLine + 1 : 0;
  };

  for (;;) {
    // Most lines are examined and written in one pass, straight from the reader's buffer;
    // the rest go the long way below.
    char* const space = writer.Space();
    const ScannedLine scanned = scanLine(space, reader.Buffered(), format, options);
    if (scanned.Result != ScannedLine::Outcome::Slow) {
      reader.Skip(scanned.Consumed);
      countPiece(false);
      std::size_t length = 0;
      switch (scanned.Result) {
        case ScannedLine::Outcome::Kept:
          ++summary.LinesKept;
          summary.GroupsRemoved += scanned.GroupsRemoved;
          length = scanned.Length;
          break;
        case ScannedLine::Outcome::DroppedForWords:
          ++summary.DroppedForWords;
          break;
        case ScannedLine::Outcome::DroppedForNoHeadwordEnd:
          ++summary.DroppedForNoHeadwordEnd;
          break;
        case ScannedLine::Outcome::DroppedForPronunciation:
          ++summary.DroppedForPronunciation;
          break;
        case ScannedLine::Outcome::Slow:
          break;
      }
      if (lineEndOwed) {
        // Rare: the line follows a kept piece of a longer line, whose line end goes first.
        std::memmove(space + 2, space, length);
        space[0] = '\r';
        space[1] = '\n';
        length += 2;
        lineEndOwed = false;
      }
      writer.Commit(length);
      continue;
    }

    std::string_view line;
    if (!reader.Next(line)) break;
    writeOwedLineEnd();
    countPiece(line.size() == kMaxLinePiece && line.back() != '\n');

    const HeadwordVerdict headword = TestHeadword(line, format, options.MaxExtraWords);
    if (headword != HeadwordVerdict::Passes) {
      ++(headword == HeadwordVerdict::NoEnd ? summary.DroppedForNoHeadwordEnd
                                            : summary.DroppedForWords);
      continue;
    }

    char* const output = writer.Space();
    const FilteredLine filtered = FilterEntryLine(output, line, format, options.KeepPronunciation);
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
