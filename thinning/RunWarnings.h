#pragma once

#include <string>
#include <vector>

#include "thinning/ThinningSummary.h"

// What the person should be told of a run that succeeded, in the current message
// language: the input ended at a 0x1A before the end of the file, lines were cut into
// pieces, the source was taken as UTF-8 or EUC-JP from its content alone, read almost as
// well in another encoding or showed a byte not valid in the encoding its content decided,
// markers acted at Shift_JIS trail bytes, or the destination was replaced without some of
// its attributes.
// Empty for an ordinary run.
std::vector<std::string> WarningsOf(const ThinningSummary& summary);
