#include "CommandLine.h"

#include "NameQuoting.h"

std::optional<CommandLine> ParseCommandLine(const std::vector<std::filesystem::path>& arguments,
                                            std::string& problem) {
  CommandLine command;
  std::vector<std::filesystem::path> names;
  bool optionsEnded = false;
  for (const auto& argument : arguments) {
    // The native form: on Windows a wide string, which need not fit the ANSI code page.
    const auto& native = argument.native();
    const auto is = [&](const char* option) { return argument == std::filesystem::path(option); };
    if (optionsEnded || is("-") || native.empty() || native.front() != '-') {
      names.push_back(argument);
    } else if (is("--")) {
      optionsEnded = true;
    } else if (is("-p") || is("--delete-pronunciation")) {
      command.Options.KeepPronunciation = false;
    } else if (is("-2") || is("--two-word-headwords")) {
      command.Options.MaxExtraWords = 1;
    } else if (is("-h") || is("--help")) {
      command.Request = CommandLine::Action::ShowHelp;
    } else if (is("--version")) {
      command.Request = CommandLine::Action::ShowVersion;
    } else {
      problem = "不明なオプションです: " + NameInMessages(argument);
      return std::nullopt;
    }
  }
  if (command.Request != CommandLine::Action::Thin) return command;
  if (names.size() != 2) {
    problem = names.size() < 2 ? "変換元と変換先を指定してください" : "ファイル名が多すぎます";
    return std::nullopt;
  }
  command.Source = names[0];
  command.Destination = names[1];
  return command;
}

std::string UsageText() {
  return "使い方: goibako-thin [オプション] 変換元 変換先\n"
         "語彙箱テキストを間引いて変換先に書き出します。\n"
         "見出しが１語の項目だけを残し、本文の｛…｝を取り除きます。\n"
         "変換元の - は標準入力、変換先の - は標準出力を表します。\n"
         "\n"
         "  -p, --delete-pronunciation  【発音】の項目を削除する\n"
         "  -2, --two-word-headwords    複合語の見出しは２語までのものを残す\n"
         "  -h, --help                  この説明を表示して終了する\n"
         "      --version               版を表示して終了する\n";
}
