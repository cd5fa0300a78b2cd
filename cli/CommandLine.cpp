/*
 * Turns the argument list into a CommandLine, or into a message that says what is wrong with it.
 * ParseCommandLine goes through the arguments once from left to right: options change the command
 * as they are met, other arguments are gathered as names, and the count of names is checked only
 * at the end. The first mistake ends the parse, and so does a request for help or the version.
 * Messages and the usage text go through Say, which is given the Japanese wording first and the
 * English second.
 */
#include "cli/CommandLine.h"

#include "quoting/NameQuoting.h"
#include "thinning/MessageLanguage.h"
#include "thinning/files/FileHandle.h"

namespace {

// The argument's text; on Windows an unpaired surrogate becomes U+FFFD.
std::string Utf8(const std::filesystem::path& argument) { return DisplayName(argument); }

// Matches the exact lower-case names only, so `UTF-8` is refused.
std::optional<EncodingChoice> EncodingNamed(const std::string& name) {
  if (name == "auto") return EncodingChoice::Auto;
  if (name == "shift_jis") return EncodingChoice::ShiftJis;
  if (name == "utf-8") return EncodingChoice::Utf8;
  if (name == "euc-jp") return EncodingChoice::EucJp;
  return std::nullopt;
}

// The English messages quote a value, the Japanese ones show it as it is.
std::string Shown(const std::string& value) {
  return CurrentMessageLanguage() == MessageLanguage::English ? QuotedOnce(value)
                                                              : QuotedForTerminal(value);
}

std::string Unrecognized(const std::filesystem::path& argument) {
  return Say("不明なオプションです: ", "unrecognized option ") + Shown(Utf8(argument));
}

// Applies one short option; false when there is no such option.
bool ApplyShortOption(char option, CommandLine& command) {
  switch (option) {
    case 'p':
      command.Options.KeepPronunciation = false;
      return true;
    case '2':
      // Counts the words beyond the first, so 1 keeps headwords of up to two words.
      command.Options.MaxExtraWords = 1;
      return true;
    case 'v':
      command.ShowStatistics = true;
      return true;
    case 'h':
      command.Request = CommandLine::Action::ShowHelp;
      return true;
    default:
      return false;
  }
}

}  // namespace

// On nullopt `problem` holds the message; otherwise it is left as it was. When help or the version
// is requested, Source and Destination are not filled in, so look at Request before using them.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::filesystem::path>& arguments,
                                            std::string& problem) {
  CommandLine command;
  std::vector<std::filesystem::path> names;
  bool optionsEnded = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::filesystem::path& argument = arguments[k];
    // The native form: on Windows a wide string, which need not fit the ANSI code page.
    const auto& native = argument.native();
    // Once `--` has been seen everything is a name, as in `-- -p.txt out.txt`. A lone `-` is too
    // short to be an option and so counts as a name, as does an empty argument. Names may stand
    // before, between or after the options.
    if (optionsEnded || native.size() < 2 || native.front() != '-') {
      names.push_back(argument);
      continue;
    }
    const std::string text = Utf8(argument);
    if (text == "--") {
      optionsEnded = true;
    } else if (!text.starts_with("--")) {
      // Letters can be bundled: `-p2v` does the same as `-p -2 -v`. A character outside ASCII
      // arrives as bytes that the range test below turns away, whether char is signed or not, so
      // the message shows the whole argument instead of part of a character.
      for (const char option : text.substr(1)) {
        if (ApplyShortOption(option, command)) {
          // Help ends the parse at once: later arguments are not checked, so `-h --bogus` shows
          // the help while `--bogus -h` is an error.
          if (command.Request != CommandLine::Action::Thin) return command;
          continue;
        }
        // A letter is named as getopt names it; anything else as the whole argument.
        problem = option > ' ' && option < '\x7F'
                      ? Say("不明なオプションです: -", "invalid option -- '") +
                            std::string(1, option) + Say("", "'")
                      : Unrecognized(argument);
        return std::nullopt;
      }
    } else if (text == "--delete-pronunciation") {
      command.Options.KeepPronunciation = false;
    } else if (text == "--two-word-headwords") {
      command.Options.MaxExtraWords = 1;
    } else if (text == "--stats") {
      command.ShowStatistics = true;
    } else if (text == "--help") {
      command.Request = CommandLine::Action::ShowHelp;
      return command;
    } else if (text == "--version") {
      command.Request = CommandLine::Action::ShowVersion;
      return command;
    } else if (text == "--encoding" || text.starts_with("--encoding=")) {
      std::string value;
      if (text != "--encoding") {
        value = text.substr(text.find('=') + 1);
      } else if (k + 1 < arguments.size()) {
        // Steps past the value so that the loop does not read it again. Whatever comes next is
        // taken, even an option: `--encoding -p` fails with `-p` as the invalid value.
        value = Utf8(arguments[++k]);
      } else {
        problem = Say("--encoding には値が必要です", "option '--encoding' requires an argument");
        return std::nullopt;
      }
      const auto choice = EncodingNamed(value);
      if (!choice) {
        problem = Say("--encoding の値が正しくありません: ", "invalid argument ") + Shown(value) +
                  Say("（auto、shift_jis、utf-8、euc-jp のいずれか）",
                      " for '--encoding'; valid arguments are 'auto', 'shift_jis', 'utf-8', "
                      "'euc-jp'");
        return std::nullopt;
      }
      command.Options.Encoding = *choice;
    } else {
      problem = Unrecognized(argument);
      return std::nullopt;
    }
  }
  // Checked last, so a wrong option is reported ahead of a missing name.
  if (names.size() != 2) {
    problem = names.size() < 2
                  ? Say("変換元と変換先を指定してください", "a source and a destination are needed")
                  : Say("ファイル名が多すぎます", "too many file names");
    return std::nullopt;
  }
  command.Source = names[0];
  command.Destination = names[1];
  return command;
}

// Both wordings list the options by hand, so an option added to ParseCommandLine needs a line in
// each.
std::string UsageText() {
  return Say(
      "使い方: goibako-thin [オプション] 変換元 変換先\n"
      "語彙箱テキスト (Shift_JIS、EUC-JP か UTF-8) を間引いて変換先に書き出します。\n"
      "見出しが１語の項目だけを残し、本文の｛…｝を取り除きます。ただし、二つ続いた\n"
      "｛…｝｛…｝では後ろのものが残ります (予約する｛よやく｝｛する｝ は 予約する｛する｝ に)。\n"
      "変換元の - は標準入力、変換先の - は標準出力を表します。\n"
      "\n"
      "  -p, --delete-pronunciation  【発音】の項目を削除する\n"
      "  -2, --two-word-headwords    複合語の見出しは２語までのものを残す\n"
      "      --encoding=文字コード   変換元の文字コード: auto (既定。内容から判断)、\n"
      "                              shift_jis、utf-8、euc-jp\n"
      "  -v, --stats                 読んだ行数、残した行数などを標準エラーに表示する\n"
      "  -h, --help                  この説明を表示して終了する\n"
      "      --version               版を表示して終了する\n",
      "Usage: goibako-thin [OPTION]... SOURCE DESTINATION\n"
      "Thin a dictionary text (Shift_JIS, EUC-JP or UTF-8) into DESTINATION.\n"
      "Keep only the entries with a one-word headword and remove the ｛…｝ groups from\n"
      "the bodies; of two adjacent groups the second stays (予約する｛よやく｝｛する｝\n"
      "becomes 予約する｛する｝).\n"
      "A SOURCE of - reads standard input, a DESTINATION of - writes standard output.\n"
      "\n"
      "  -p, --delete-pronunciation  drop the entries with a 【発音】 label\n"
      "  -2, --two-word-headwords    keep headwords of up to two words\n"
      "      --encoding=ENCODING     the source's encoding: auto (the default, decided\n"
      "                              from its content), shift_jis, utf-8, euc-jp\n"
      "  -v, --stats                 print the lines read, kept and dropped on standard error\n"
      "  -h, --help                  display this help and exit\n"
      "      --version               output version information and exit\n");
}
