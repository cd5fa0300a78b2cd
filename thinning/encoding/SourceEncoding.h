// thinning/encoding/, the encoding decision; may include thinning/text/, thinning/files/ and
// what they may.
// The source's encoding: what a run may be asked to take it as, and the decision from its content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "thinning/text/DictionaryFormat.h"

enum class TextEncoding {
  // Those the run thins.
  ShiftJis,
  Utf8,
  EucJp,
  // Those it refuses.
  Utf16,
  Utf32,
  Iso2022Jp,
  Gbk,  // Chinese: GB2312 or GBK
  Gb18030,
  Big5,
  EucKr,          // Korean
  ChineseInUtf8,  // UTF-8 that holds Chinese text
  KoreanInUtf8,
  Latin1,
  Windows1252,
  Unrecognised,  // text in none of these, or not text at all
};

// How a run is to take its source's encoding.
enum class EncodingChoice {
  Auto,  // decided from the source's text
  ShiftJis,
  Utf8,
  EucJp,
};

// What an encoding decision went by.
enum class EncodingBasis {
  Named,          // the person's choice
  ByteOrderMark,  // a UTF byte-order mark at the start
  Content,        // the text itself
  AsciiOnly,      // nothing: the text is ASCII, which thins as Shift_JIS as it always has
};

struct EncodingDecision {
  EncodingDecision() = default;
  constexpr explicit EncodingDecision(TextEncoding encoding,
                                      EncodingBasis basis = EncodingBasis::Named,
                                      bool utf8Mark = false)
      : Encoding(encoding), Basis(basis), Utf8Mark(utf8Mark) {}

  TextEncoding Encoding = TextEncoding::ShiftJis;
  EncodingBasis Basis = EncodingBasis::Named;
  // The UTF-8 byte-order mark at the start of the source: not part of the first line,
  // written once at the start of the destination.
  bool Utf8Mark = false;
  // Decided from the content: where the first byte not valid in the encoding stood, as an
  // offset into the source, among those the decision looked at.
  std::optional<std::uint64_t> FirstInvalidAt;
  // Decided from the content: another encoding that read the text almost as well.
  std::optional<TextEncoding> CloseRival;
  friend bool operator==(const EncodingDecision&, const EncodingDecision&) = default;
};

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// How much of the source is read before the destination is touched, and how much text,
// from its first byte that is not ASCII on, the decision from the content looks at.
inline constexpr std::size_t kFirstBlockSize = std::size_t{256} * 1024;
inline constexpr std::size_t kDecisionWindow = std::size_t{256} * 1024;

// What the start of a source decides, as `choice` asks, or nothing yet:
// - Auto: a UTF-32 or UTF-16 byte-order mark, or the NUL pattern of UTF-32 or UTF-16
//   text, gives that encoding, which the run refuses; a UTF-8 mark gives UTF-8. Otherwise
//   the content decides (DecideFromContent) from the first byte that tells one encoding
//   from another (FindTellingByte); `start` then holds kDecisionWindow bytes from there
//   on, or all of the text when it is shorter. Nothing is decided while the text has shown
//   only ASCII and `more` text may follow; a text that ends so is ASCII only, Shift_JIS.
//   Only the bytes before the first 0x1A count as text, since the input ends there.
// - ShiftJis: Shift_JIS, the mark included in the first line as it stands.
// - Utf8: UTF-8, with or without its mark.
// - EucJp: EUC-JP.
std::optional<EncodingDecision> DecideEncoding(std::string_view start, bool more,
                                               EncodingChoice choice);

// Where the first byte of `text` stands that tells one encoding from another: a byte from
// 0x80 up, or an ESC that designates a character set as ISO-2022-JP does. npos when none.
std::size_t FindTellingByte(std::string_view text);

// Decides the encoding of a text from `window`, which starts at its first telling byte, at
// `offset` in the source, and holds no 0x1A; `more` when text follows the window, so that
// a character cut by its end counts as whole. The window is read in each encoding it is
// valid in, and the reading most likely as Japanese text decides; one close behind it is
// told as the decision's rival. Text that reads as Japanese in none is what it looks like
// (Chinese, Korean, Latin-1, UTF-16, …), which the run refuses.
EncodingDecision DecideFromContent(std::string_view window, bool more, std::uint64_t offset);

// Whether the run can thin a source in this encoding.
inline bool CanThin(TextEncoding encoding) {
  return encoding == TextEncoding::ShiftJis || encoding == TextEncoding::Utf8 ||
         encoding == TextEncoding::EucJp;
}

// The format spelled in `encoding`, one of those the run can thin.
inline const DictionaryFormat& FormatOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return kUtf8Format;
    case TextEncoding::EucJp:
      return kEucJpFormat;
    default:
      return kShiftJisFormat;
  }
}

// The encoding's usual name: "Shift_JIS", "UTF-8", "EUC-JP", "GBK", …
const char* NameOf(TextEncoding encoding);

// The command line's option that names `encoding`, one the run thins: "--encoding=euc-jp".
std::string EncodingOption(TextEncoding encoding);
