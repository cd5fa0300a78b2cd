/*
 * Builds the --stats report as one UTF-8 string from a finished run's summary, wording labels and
 * values in the current message language. The text is joined line by line in a fixed order, with
 * helpers that describe the encoding and lay out a single line. Nothing is printed here; the
 * caller writes the returned text.
 */
#include "cli/Statistics.h"

#include "thinning/MessageLanguage.h"

namespace {

std::string EncodingName(const EncodingDecision& encoding) {
  std::string name = NameOf(encoding.Encoding);
  // A mark that decided the encoding is named by its basis below, so it is noted here only when
  // something else decided.
  if (encoding.Utf8Mark && encoding.Basis != EncodingBasis::ByteOrderMark) {
    name += Say(" (BOM 付き)", " (with byte-order mark)");
  }
  switch (encoding.Basis) {
    case EncodingBasis::Named:
      name += Say(" (指定どおり)", " (named)");
      break;
    case EncodingBasis::ByteOrderMark:
      name += Say(" (BOM から判断)", " (byte order mark)");
      break;
    case EncodingBasis::Content:
      name += Say(" (内容から判断)", " (decided from the content)");
      break;
    case EncodingBasis::AsciiOnly:
      name += Say(" (ASCII のみ)", " (ASCII only)");
      break;
  }
  return name;
}

std::string Line(const char* japanese, const char* english, const std::string& value) {
  return std::string(Say(japanese, english)) + ": " + value + "\n";
}

// The string made here selects the other overload, so this call does not recurse.
std::string Line(const char* japanese, const char* english, std::uint64_t count) {
  return Line(japanese, english, std::to_string(count));
}

}  // namespace

std::string StatisticsText(const ThinningSummary& summary) {
  std::string endOfText = Say("なし", "none");
  // Tests presence, not value: a 0x1A at offset 0 is still reported. With 9 bytes before it and 18
  // after, the English reads "after 9 bytes, 18 bytes after it not read".
  if (summary.EndOfTextAt) {
    endOfText = Say("", "after ") + std::to_string(*summary.EndOfTextAt) +
                Say(" バイトの後、その後の ", " bytes, ") +
                std::to_string(summary.BytesAfterEndOfText) +
                Say(" バイトは読まず", " bytes after it not read");
  }
  return Line("文字コード", "encoding", EncodingName(summary.Encoding)) +
         Line("読んだバイト数", "bytes read", summary.BytesRead) +
         Line("読んだ行数", "lines read", summary.LinesRead) +
         Line("残した行数", "lines kept", summary.LinesKept) +
         Line("見出しの語数で除いた行数", "lines dropped for the words of their headword",
              summary.DroppedForWords) +
         Line("見出しの終わりがなく除いた行数", "lines dropped for no end of headword",
              summary.DroppedForNoHeadwordEnd) +
         Line("【発 のラベルで除いた行数", "lines dropped for a 【発 label",
              summary.DroppedForPronunciation) +
         Line("取り除いた｛…｝の数", "｛…｝ groups removed", summary.GroupsRemoved) +
         Line("2 バイト目から始まった｛…｝と【発の数", "groups and labels at a trail byte",
              summary.MarkersAtTrailBytes) +
         Line("2047 バイトを超えた行数", "lines longer than 2047 bytes", summary.LongLines) +
         Line("それらを分けた数", "pieces they were cut into", summary.LongLinePieces) +
         Line("0x1A で終えた位置", "input ended at a 0x1A", endOfText);
}
