#include "quoting/NameQuoting.h"

#include "thinning/files/FileHandle.h"

namespace {

// The length of the UTF-8 character at the start of `text`, 0 when the bytes there are no
// whole character (strict: no overlong forms, no surrogates); its bytes go to `utf8`.
std::size_t DecodeUtf8Character(std::string_view text, std::string& utf8) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    length = 1;
    code = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07U;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t at = 1; at < length; ++at) {
    if ((byte(at) & 0xC0U) != 0x80) return 0;
    code = (code << 6U) | (byte(at) & 0x3FU);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  utf8.append(text.substr(0, length));
  return length;
}

CharacterDecoder commandLineDecoder = DecodeUtf8Character;

// Whether UTF-8 text holds no control character (C0, DEL, C1).
bool HasNoControls(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    const bool c1 =
        byte == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) return false;
  }
  return true;
}

// The length of the printable character at the start of `text`, its UTF-8 form in
// `utf8`; 0 when it starts with a control character or with bytes that are no character.
std::size_t PrintableLength(std::string_view text, std::string& utf8) {
  utf8.clear();
  const std::size_t length = commandLineDecoder(text, utf8);
  return length != 0 && HasNoControls(utf8) ? length : 0;
}

bool NeedsQuoting(std::string_view text) {
  std::string character;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = PrintableLength(text.substr(at), character);
    if (length == 0) return true;
    at += length;
  }
  return false;
}

// A byte inside $'...': the shell's letter escapes where there is one, else three octal digits.
std::string Escaped(unsigned char byte) {
  switch (byte) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\v':
      return "\\v";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default:
      break;
  }
  return {'\\', static_cast<char>('0' + (byte >> 6U)), static_cast<char>('0' + ((byte >> 3U) & 7U)),
          static_cast<char>('0' + (byte & 7U))};
}

}  // namespace

void SetCommandLineDecoder(CharacterDecoder decoder) { commandLineDecoder = decoder; }

std::string QuotedForTerminal(std::string_view text) {
  std::string character;
  if (!NeedsQuoting(text)) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); plain += character) {
      at += PrintableLength(text.substr(at), character);
    }
    return plain;
  }
  // Printable runs in '...', the rest in $'...', one after the other: 'a'$'\n''b'.
  std::string quoted = "'";
  bool inEscapes = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = PrintableLength(text.substr(at), character);
    if (length == 0) {
      if (!inEscapes) quoted += "'$'";
      inEscapes = true;
      quoted += Escaped(static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    if (character == "'") {
      quoted += "'\\''";
    } else {
      if (inEscapes) quoted += "''";
      quoted += character;
    }
    inEscapes = false;
    at += length;
  }
  return quoted + "'";
}

std::string QuotedOnce(std::string_view text) {
  return NeedsQuoting(text) ? QuotedForTerminal(text) : "'" + QuotedForTerminal(text) + "'";
}

std::string NameInMessages(const std::filesystem::path& name) {
  return QuotedForTerminal(DisplayName(name));
}
