#pragma once

#include <cstdint>
#include <optional>

#include "thinning/encoding/SourceEncoding.h"
#include "thinning/files/AttributesNotKept.h"

// What a run counted over some stretch of its source; the counts of the stretches add up
// to the whole run's. Each piece of a cut line counts as a line of its own, as the rules
// examine it: LinesRead = LinesKept + the three kinds of dropped lines.
struct ThinningCounts {
  // Bytes of the source taken as text: everything before the 0x1A that ended it, if one did.
  std::uint64_t BytesRead = 0;
  std::uint64_t LinesRead = 0;
  std::uint64_t LinesKept = 0;
  std::uint64_t DroppedForWords = 0;          // more words in the headword than allowed
  std::uint64_t DroppedForNoHeadwordEnd = 0;  // no space followed by ':' or '{'
  std::uint64_t DroppedForPronunciation = 0;  // a 【発 label in the body
  std::uint64_t GroupsRemoved = 0;            // ｛…｝ groups left out of kept lines
  // Markers that acted though they stood at the second byte of a two-byte Shift_JIS
  // character, as the Shift_JIS rules have it: a removed group's ｛, the 【発 that
  // dropped a line.
  std::uint64_t MarkersAtTrailBytes = 0;
  // Source lines longer than a piece, and how many pieces they gave.
  std::uint64_t LongLines = 0;
  std::uint64_t LongLinePieces = 0;

  // The one place that knows every count.
  ThinningCounts& operator+=(const ThinningCounts& more) {
    BytesRead += more.BytesRead;
    LinesRead += more.LinesRead;
    LinesKept += more.LinesKept;
    DroppedForWords += more.DroppedForWords;
    DroppedForNoHeadwordEnd += more.DroppedForNoHeadwordEnd;
    DroppedForPronunciation += more.DroppedForPronunciation;
    GroupsRemoved += more.GroupsRemoved;
    MarkersAtTrailBytes += more.MarkersAtTrailBytes;
    LongLines += more.LongLines;
    LongLinePieces += more.LongLinePieces;
    return *this;
  }
  friend bool operator==(const ThinningCounts&, const ThinningCounts&) = default;
};

// What one run saw: its counts, and what holds for the run as a whole.
struct ThinningSummary : ThinningCounts {
  EncodingDecision Encoding;
  // Where the 0x1A that ended the input stood, and how many bytes after it were not read
  // as text: all of them for a file; for a pipe or a terminal, which is not read on past
  // the 0x1A, those that came with it.
  std::optional<std::uint64_t> EndOfTextAt;
  std::uint64_t BytesAfterEndOfText = 0;
  // What the destination's new file could not keep of the file it replaced.
  AttributesNotKept DestinationNotKept;
};

// Whether a front end should warn the person: the input ended at a 0x1A before the end of
// the file, lines were cut into pieces, the content decided an encoding other than
// Shift_JIS or showed bytes not valid in the one it decided, markers acted at trail bytes,
// or the replaced destination lost some of its attributes.
inline bool StoppedAtEndOfText(const ThinningSummary& summary) {
  return summary.EndOfTextAt && summary.BytesAfterEndOfText > 0;
}
inline bool CutLines(const ThinningSummary& summary) { return summary.LongLines > 0; }
inline bool GuessedOtherThanShiftJis(const ThinningSummary& summary) {
  return summary.Encoding.Basis == EncodingBasis::Content &&
         summary.Encoding.Encoding != TextEncoding::ShiftJis;
}
