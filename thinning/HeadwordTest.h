#pragma once

#include <string_view>

// The run's test of a line's headword: from the third byte on, the headword ends at the
// first space followed by ':' or '{'. Returns true when it ends there with at most
// `maxExtraWords` word breaks before it (a run of spaces is one break); false when the
// line has more breaks or no such end. The byte past the line's end reads as NUL.
bool PassesHeadwordTest(std::string_view line, int maxExtraWords);
