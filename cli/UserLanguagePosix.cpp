#include <clocale>
#include <string_view>

#include "UserLanguage.h"

MessageLanguage TakeUserLocale() {
  // Only what the messages need: their character set and the language of the system's
  // reasons. Loading every other category would cost each short run more than its work.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  const char* const messages = std::setlocale(LC_MESSAGES, nullptr);
  return messages && std::string_view(messages).starts_with("ja") ? MessageLanguage::Japanese
                                                                  : MessageLanguage::English;
}
