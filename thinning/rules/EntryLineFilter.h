// thinning/rules/, the line rules; may include thinning/scan/ and what it may.
// The entry line filter: a line's body without its ｛…｝ groups, or the line dropped.
#pragma once

#include <cstddef>
#include <string_view>

#include "thinning/text/DictionaryFormat.h"

// What the entry line filter made of one line.
struct FilteredLine {
  bool Kept = false;
  // When kept: the length of the filtered form and how many ｛…｝ groups it left out.
  std::size_t Length = 0;
  std::size_t GroupsRemoved = 0;
  // Of the markers that acted (a removed group's ｛, the 【発 that dropped the line),
  // those that stood at the second byte of a two-byte Shift_JIS character.
  std::size_t MarkersAtTrailBytes = 0;
};

// Decides whether one entry line goes to the thinned output and writes the form in which
// it goes there, with the markers spelled, and standing, as `format` says.
//
// `line` is one line as the run hands it over: its real length counts, a NUL inside it is
// an ordinary byte, and its LF (if any) is the last byte. Every byte up to and including
// the first " : " is copied unchanged; after it every ｛…｝ group is left out, and, when
// `keepPronunciation` is false, a 【発 label drops the whole line. A line without " : " is
// kept as it is.
//
// `output` must have room for line.size() bytes; the filtered form is never longer. When
// the line is dropped the output is of no use.
FilteredLine FilterEntryLine(char* output, std::string_view line, const DictionaryFormat& format,
                             bool keepPronunciation);
