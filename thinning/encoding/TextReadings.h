#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// How a text reads in one encoding: how many of its characters beyond ASCII are valid in
// it, how many bytes are not, and where the first of those stands. A character cut by the
// end of the text counts as valid when `more` text follows, as invalid otherwise.
struct TextReading {
  std::size_t Characters = 0;
  std::size_t Invalid = 0;
  std::optional<std::size_t> FirstInvalid;
  // Shift_JIS only: of the characters, the one-byte half-width kana (A1–DF).
  std::size_t HalfWidthKana = 0;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
TextReading ReadAsUtf8(std::string_view text, bool more);
// EUC-JP: two bytes of A1–FE, 8E and one of A1–DF, 8F and two of A1–FE.
TextReading ReadAsEucJp(std::string_view text, bool more);
// Shift_JIS as Windows writes it (cp932, its extension rows and user area included): a
// first byte 81–9F or E0–FC and a second byte 40–7E or 80–FC, or a half-width kana.
TextReading ReadAsShiftJis(std::string_view text, bool more);
