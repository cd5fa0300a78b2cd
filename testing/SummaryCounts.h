#pragma once

#include <tuple>

#include "ThinningSummary.h"

// The counts of a run summary, to compare as one value.
inline auto CountsOf(const ThinningSummary& summary) {
  return std::tuple(summary.BytesRead, summary.LinesRead, summary.LinesKept,
                    summary.DroppedForWords, summary.DroppedForNoHeadwordEnd,
                    summary.DroppedForPronunciation, summary.GroupsRemoved,
                    summary.MarkersAtTrailBytes, summary.LongLines, summary.LongLinePieces,
                    summary.EndOfTextAt, summary.BytesAfterEndOfText);
}
