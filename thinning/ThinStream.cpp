#include "ThinStream.h"

#include "BlockWriter.h"
#include "EntryLineFilter.h"
#include "HeadwordTest.h"
#include "TextLineReader.h"

ThinningSummary ThinStream(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                           const DictionaryFormat& format, std::size_t blockSize) {
  TextLineReader reader(source, blockSize);
  BlockWriter writer(sink, blockSize);
  // The counts stay in locals, which the compiler keeps in registers, until the end.
  std::uint64_t kept = 0;
  std::uint64_t forWords = 0;
  std::uint64_t forNoEnd = 0;
  std::uint64_t forPronunciation = 0;
  std::uint64_t groups = 0;
  std::uint64_t longLines = 0;
  std::uint64_t longLinePieces = 0;
  // A kept piece cut from a longer line has no LF of its own; it gets a line end once it
  // is known that more input follows, so that it is not glued to the next line written.
  bool lineEndOwed = false;
  // How many pieces the line being read has given so far, when it was cut.
  std::uint64_t piecesOfCutLine = 0;

  std::string_view line;
  while (reader.Next(line)) {
    if (lineEndOwed) {
      char* space = writer.Space();
      space[0] = '\r';
      space[1] = '\n';
      writer.Commit(2);
      lineEndOwed = false;
    }
    if (piecesOfCutLine > 0) {
      if (piecesOfCutLine == 1) ++longLines;
      longLinePieces += piecesOfCutLine == 1 ? 2 : 1;
    }
    const bool cut = line.size() == kMaxLinePiece && line.back() != '\n';
    piecesOfCutLine = cut ? piecesOfCutLine + 1 : 0;

    const HeadwordVerdict headword = TestHeadword(line, format, options.MaxExtraWords);
    if (headword != HeadwordVerdict::Passes) {
      ++(headword == HeadwordVerdict::NoEnd ? forNoEnd : forWords);
      continue;
    }

    char* const output = writer.Space();
    const FilteredLine filtered = FilterEntryLine(output, line, format, options.KeepPronunciation);
    if (!filtered.Kept) {
      ++forPronunciation;
      continue;
    }
    ++kept;
    groups += filtered.GroupsRemoved;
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
  ThinningSummary summary;
  summary.LinesRead = kept + forWords + forNoEnd + forPronunciation;
  summary.LinesKept = kept;
  summary.DroppedForWords = forWords;
  summary.DroppedForNoHeadwordEnd = forNoEnd;
  summary.DroppedForPronunciation = forPronunciation;
  summary.GroupsRemoved = groups;
  summary.LongLines = longLines;
  summary.LongLinePieces = longLinePieces;
  summary.BytesRead = reader.BytesRead();
  summary.EndOfTextAt = reader.EndOfTextAt();
  summary.BytesAfterEndOfText = reader.BytesAfterEndOfText();
  return summary;
}
