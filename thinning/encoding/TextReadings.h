#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "thinning/encoding/CharacterClasses.h"

// One nat in the scores' units: they count 1/256 nats, as the weight table does.
inline constexpr std::int64_t kNat = 256;

// How a text reads in one encoding: how many of its characters beyond ASCII are valid in
// it, how many bytes are not, and where the first of those stands. A character cut by the
// end of the text counts as valid when `more` text follows, as invalid otherwise.
// Each character, ASCII too, is scored by how likely its class is in Japanese text after
// the class of the one before (weights/JapaneseWeights.h).
struct TextReading {
  std::size_t Characters = 0;
  std::size_t Invalid = 0;
  std::optional<std::size_t> FirstInvalid;
  // Of the characters beyond ASCII, how many of each class.
  std::array<std::size_t, kCharacterClasses> Classes{};
  // The log-likelihood of the whole reading as Japanese text, in 1/256 nats, an invalid
  // byte counted as a very unlikely character; and of that, what the characters beyond
  // ASCII gave.
  std::int64_t Score = 0;
  std::int64_t ScoreBeyondAscii = 0;

  std::size_t Count(CharacterClass characterClass) const {
    return Classes[static_cast<std::size_t>(characterClass)];
  }
  // Adds the reading of another stretch of text; of the first invalid bytes, this one's
  // stays, else the other's, as an offset into that stretch.
  TextReading& operator+=(const TextReading& more) {
    Characters += more.Characters;
    Invalid += more.Invalid;
    if (!FirstInvalid) FirstInvalid = more.FirstInvalid;
    for (std::size_t k = 0; k < kCharacterClasses; ++k) Classes[k] += more.Classes[k];
    Score += more.Score;
    ScoreBeyondAscii += more.ScoreBeyondAscii;
    return *this;
  }
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
TextReading ReadAsUtf8(std::string_view text, bool more);
// EUC-JP: two bytes of A1–FE, 8E and one of A1–DF, 8F and two of A1–FE.
TextReading ReadAsEucJp(std::string_view text, bool more);
// Shift_JIS as Windows writes it (cp932, its extension rows and user area included): a
// first byte 81–9F or E0–FC and a second byte 40–7E or 80–FC, or a half-width kana.
TextReading ReadAsShiftJis(std::string_view text, bool more);
