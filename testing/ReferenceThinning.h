#pragma once

#include <string>

#include "thinning/ThinningOptions.h"
#include "thinning/text/DictionaryFormat.h"

// The thinning rules written the plain way, a byte at a time and a whole string at once,
// for comparing the streaming code against; the markers and the lead mark as `format`
// spells them.
std::string ReferenceThinning(const std::string& input, const ThinningOptions& options,
                              const DictionaryFormat& format = kShiftJisFormat);
