#pragma once

#include <cstddef>
#include <string_view>

#include "DictionaryFormat.h"

enum class TextEncoding { ShiftJis, Utf8, Utf16, Utf32 };

// How a run is to take its source's encoding.
enum class EncodingChoice {
  Auto,  // decided from the source's first block
  ShiftJis,
  Utf8,
};

struct EncodingDecision {
  TextEncoding Encoding = TextEncoding::ShiftJis;
  // The UTF-8 byte-order mark at the start of the source: not part of the first line,
  // written once at the start of the destination.
  bool Utf8Mark = false;
  // Decided from the text alone, with neither a mark nor the person's choice to go by.
  bool FromContent = false;
  friend bool operator==(const EncodingDecision&, const EncodingDecision&) = default;
};

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// How much of the source the decision looks at: its first block.
inline constexpr std::size_t kFirstBlockSize = std::size_t{256} * 1024;

// Decides the encoding of a source from `firstBlock`, its first kFirstBlockSize bytes
// (all of it when it is shorter), as `choice` asks:
// - Auto: a UTF-32 or UTF-16 byte-order mark, or the NUL pattern of UTF-16 text, gives
//   UTF-32 or UTF-16, which the run refuses; a UTF-8 mark, or a block that is valid UTF-8
//   and holds a character of more than one byte, gives UTF-8; anything else is Shift_JIS.
//   Only the bytes before the first 0x1A count, since the input ends there.
// - ShiftJis: Shift_JIS, the mark included in the first line as it stands.
// - Utf8: UTF-8, with or without its mark.
EncodingDecision DecideEncoding(std::string_view firstBlock, EncodingChoice choice);

// Whether the run can thin a source in this encoding.
inline bool CanThin(TextEncoding encoding) {
  return encoding == TextEncoding::ShiftJis || encoding == TextEncoding::Utf8;
}

// The format spelled in `encoding`, one of those the run can thin.
inline const DictionaryFormat& FormatOf(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? kUtf8Format : kShiftJisFormat;
}
