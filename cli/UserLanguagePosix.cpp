#include <clocale>
#include <string_view>

#include "UserLanguage.h"

MessageLanguage TakeUserLocale() {
  std::setlocale(LC_ALL, "");
  const char* const messages = std::setlocale(LC_MESSAGES, nullptr);
  return messages && std::string_view(messages).starts_with("ja") ? MessageLanguage::Japanese
                                                                  : MessageLanguage::English;
}
