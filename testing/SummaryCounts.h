#pragma once

#include <tuple>

#include "thinning/ThinningSummary.h"

// What a run summary tells of the source, to compare as one value: its counts and where
// the input ended, not the encoding it was told to read.
inline auto CountsOf(const ThinningSummary& summary) {
  return std::tuple(static_cast<const ThinningCounts&>(summary), summary.EndOfTextAt,
                    summary.BytesAfterEndOfText);
}
