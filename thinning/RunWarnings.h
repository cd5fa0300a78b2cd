#pragma once

#include <string>
#include <vector>

#include "ThinningSummary.h"

// What the person should be told of a run that succeeded, in the current message
// language: the input ended at a 0x1A before the end of the file, lines were cut into
// pieces, or the source was taken as UTF-8 from its content alone. Empty for an ordinary run.
std::vector<std::string> WarningsOf(const ThinningSummary& summary);
