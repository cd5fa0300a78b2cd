/*
 * Converts the whole text first, then writes it by length.
 */
#include "cli/TextOutput.h"
#include "cli/UserCharset.h"

void WriteText(std::FILE* stream, const std::string& utf8) {
  const std::string text = InUserCharset(utf8);
  std::fwrite(text.data(), 1, text.size(), stream);
}
