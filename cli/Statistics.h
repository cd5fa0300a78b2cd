#pragma once

#include <string>

#include "thinning/ThinningSummary.h"

// The summary of a run as --stats prints it, one count a line, in the current message
// language.
std::string StatisticsText(const ThinningSummary& summary);
