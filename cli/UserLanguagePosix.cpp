#include <langinfo.h>

#include <clocale>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/UserCharset.h"
#include "cli/UserLanguage.h"
#include "quoting/NameQuoting.h"

MessageLanguage TakeUserLocale() {
  // Only what the messages need: their character set and the language of the system's
  // reasons. Loading every other category would cost each short run more than its work.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  SetUserCharset(nl_langinfo(CODESET));
  if (!UserCharsetIsUtf8()) SetCommandLineDecoder(DecodeUserCharacter);
  const char* const messages = std::setlocale(LC_MESSAGES, nullptr);
  // The system's texts (its reasons for errors) come in UTF-8 like the program's own, and
  // both are converted as they are written.
  const bool utf8Inside = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  // Japanese needs a set that holds it: its help, which has every kind of character the
  // messages use, tells.
  SetMessageLanguage(MessageLanguage::Japanese);
  const bool japanese = messages && std::string_view(messages).starts_with("ja") && utf8Inside &&
                        UserCharsetHolds(UsageText());
  // Otherwise English throughout, the system's reasons too.
  if (!japanese) std::setlocale(LC_MESSAGES, "C");
  return japanese ? MessageLanguage::Japanese : MessageLanguage::English;
}
