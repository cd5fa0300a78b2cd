#include "SourceEncoding.h"

#include <array>
#include <optional>

#include "ByteStreams.h"

namespace {

unsigned char ByteAt(std::string_view text, std::size_t k) {
  return static_cast<unsigned char>(text[k]);
}

// UTF-16 text of this format holds ASCII spaces, colons and line ends: a NUL on one side
// of many of its byte pairs, and its line ends spelled 0A 00 (little-endian) or 00 0A (big).
// Shift_JIS text holds no NULs but by accident.
bool HasUtf16NulPattern(std::string_view block) {
  // The usual case, told by one fast search.
  if (block.find('\0') == std::string_view::npos) return false;
  std::array<std::size_t, 2> nuls{};
  for (std::size_t k = 0; k < block.size(); ++k) {
    if (block[k] == '\0') ++nuls[k % 2];
  }
  // NULs at odd offsets are the high bytes of little-endian ASCII.
  const std::size_t highSide = nuls[1] >= nuls[0] ? 1 : 0;
  const std::size_t onHighSide = nuls[highSide];
  const std::size_t onOtherSide = nuls[1 - highSide];
  if (onHighSide == 0 || onHighSide * 8 < block.size() / 2 || onOtherSide * 4 > onHighSide) {
    return false;
  }
  const std::size_t lineEnd = block.find('\n');
  if (lineEnd == std::string_view::npos) return true;
  const std::size_t pairStart = lineEnd - lineEnd % 2;
  const std::size_t other = highSide == 1 ? pairStart + 1 : pairStart;
  return lineEnd % 2 != highSide && other < block.size() && block[other] == '\0';
}

enum class Utf8Check { Invalid, Ascii, MultiByte };

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. A character cut
// by the end of the block counts as whole when `more` follows the block.
Utf8Check CheckUtf8(std::string_view text, bool more) {
  bool multiByte = false;
  for (std::size_t k = 0; k < text.size();) {
    const unsigned char lead = ByteAt(text, k);
    if (lead < 0x80) {
      ++k;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return Utf8Check::Invalid;
    }
    for (std::size_t t = 1; t < length; ++t) {
      if (k + t == text.size()) return more ? Utf8Check::MultiByte : Utf8Check::Invalid;
      const unsigned char trail = ByteAt(text, k + t);
      if (trail < (t == 1 ? low : 0x80) || trail > (t == 1 ? high : 0xBF)) {
        return Utf8Check::Invalid;
      }
    }
    multiByte = true;
    k += length;
  }
  return multiByte ? Utf8Check::MultiByte : Utf8Check::Ascii;
}

EncodingDecision Detect(std::string_view block) {
  if (block.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
      block.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    return {TextEncoding::Utf32, false};
  }
  if (block.starts_with("\xFF\xFE") || block.starts_with("\xFE\xFF")) {
    return {TextEncoding::Utf16, false};
  }
  if (block.starts_with(kUtf8Mark)) return {TextEncoding::Utf8, true};
  if (HasUtf16NulPattern(block)) return {TextEncoding::Utf16, false, true};
  std::size_t text = block.size();
  std::optional<std::uint64_t> after;
  const bool more = !CutAtEndOfText(block.data(), text, after) && block.size() == kFirstBlockSize;
  if (CheckUtf8(block.substr(0, text), more) == Utf8Check::MultiByte) {
    return {TextEncoding::Utf8, false, true};
  }
  return {TextEncoding::ShiftJis, false, true};
}

}  // namespace

EncodingDecision DecideEncoding(std::string_view firstBlock, EncodingChoice choice) {
  switch (choice) {
    case EncodingChoice::ShiftJis:
      return {TextEncoding::ShiftJis, false};
    case EncodingChoice::Utf8:
      return {TextEncoding::Utf8, firstBlock.starts_with(kUtf8Mark)};
    case EncodingChoice::Auto:
      break;
  }
  return Detect(firstBlock);
}
