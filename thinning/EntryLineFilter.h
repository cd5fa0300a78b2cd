#pragma once

#include <cstddef>
#include <string_view>

// Decides whether one entry line goes to the thinned output and writes the form in which
// it goes there.
//
// `line` is one line as the run hands it over: its real length counts, a NUL inside it is
// an ordinary byte, and its LF (if any) is the last byte. Every byte up to and including
// the first " : " is copied unchanged; after it every ｛…｝ group is left out, and, when
// `keepPronunciation` is false, a 【発 label drops the whole line. A line without " : " is
// kept as it is.
//
// `output` must have room for line.size() bytes; the filtered form is never longer.
// Returns true and sets `outputLength` when the line is kept; returns false when it is
// dropped, and the output is then of no use.
bool FilterEntryLine(char* output, std::string_view line, bool keepPronunciation,
                     std::size_t& outputLength);
