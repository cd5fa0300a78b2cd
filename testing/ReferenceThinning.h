#pragma once

#include <string>

#include "ThinningOptions.h"

// The thinning rules written the plain way, a byte at a time and a whole string at once,
// for comparing the streaming code against.
std::string ReferenceThinning(const std::string& input, const ThinningOptions& options);
