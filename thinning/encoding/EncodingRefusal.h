// The refusal, with what to do, of a source in an encoding this tool does not thin.
#pragma once

#include <cstdint>
#include <string>

#include "thinning/encoding/SourceEncoding.h"

// Throws ThinningError, naming the source `sourceName`, when `decision` is an encoding the
// run cannot thin: the message says what was found and what to do.
void RefuseUnthinnable(const EncodingDecision& decision, const std::string& sourceName);

// Throws ThinningError for a stream whose encoding, decided as `decision` only once line
// `dependentLine` had been thinned by the Shift_JIS rules, would have thinned that line
// otherwise.
[[noreturn]] void RefuseLateDecision(const EncodingDecision& decision, std::uint64_t dependentLine,
                                     const std::string& sourceName);
