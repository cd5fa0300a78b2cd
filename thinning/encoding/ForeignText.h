// Tells what a text that does not read as Japanese is: Chinese, Korean or a European
// language, in the encoding it is written in.
#pragma once

#include <optional>
#include <string_view>

#include "thinning/encoding/SourceEncoding.h"
#include "thinning/encoding/TextReadings.h"

// What `text` is, when it is not Japanese: `best` is its best reading, in `encoding`, or
// none when it is valid in none of the three the run thins. Nothing when the text is
// Japanese, or when nothing foreign explains it.
std::optional<TextEncoding> ForeignEncodingOf(std::string_view text, const TextReading* best,
                                              TextEncoding encoding);
