#include <windows.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "cli/UserLanguage.h"

MessageLanguage TakeUserLocale() {
  std::setlocale(LC_ALL, "");
  // As GNU programs on Windows do, a locale named in the environment comes first.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* const value = std::getenv(variable);
    if (value && *value) {
      return std::string_view(value).starts_with("ja") ? MessageLanguage::Japanese
                                                       : MessageLanguage::English;
    }
  }
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? MessageLanguage::Japanese
                                                                    : MessageLanguage::English;
}
