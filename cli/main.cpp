#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "MessageLanguage.h"
#include "RunWarnings.h"
#include "Statistics.h"
#include "TextOutput.h"
#include "ThinningError.h"
#include "ThinningRun.h"
#include "UserLanguage.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void SayOnStandardError(const std::string& text) {
  WriteText(stderr, "goibako-thin: " + text + "\n");
}

// Warnings do not make the run fail: the destination is complete as the rules make it.
void WarnOf(const ThinningSummary& summary) {
  for (const std::string& warning : WarningsOf(summary)) {
    SayOnStandardError(Say("警告: ", "warning: ") + warning);
  }
  if (GuessedUtf8(summary)) {
    SayOnStandardError(Say("Shift_JIS の場合は --encoding=shift_jis を指定してください",
                           "if it is Shift_JIS, give --encoding=shift_jis"));
  }
}

int Run(const std::vector<std::filesystem::path>& arguments) {
  SetMessageLanguage(TakeUserLocale());
  std::string problem;
  const auto command = ParseCommandLine(arguments, problem);
  if (!command) {
    SayOnStandardError(problem);
    WriteText(stderr, Say("詳しくは 'goibako-thin --help' を実行してください。\n",
                          "Try 'goibako-thin --help' for more information.\n"));
    return kExitUsage;
  }
  switch (command->Request) {
    case CommandLine::Action::ShowHelp:
      WriteText(stdout, UsageText());
      return 0;
    case CommandLine::Action::ShowVersion:
      WriteText(stdout, "goibako-thin " GOIBAKO_VERSION "\n");
      return 0;
    case CommandLine::Action::Thin:
      break;
  }
  try {
    NamedFile source =
        command->Source == kStandardStream ? StandardInputSource() : OpenSource(command->Source);
    const SourceStart start = ReadSourceStart(source, command->Options.Encoding);
    NamedFile destination = command->Destination == kStandardStream
                                ? StandardOutputDestination(source)
                                : OpenDestination(command->Destination, source);
    const ThinningSummary summary = ThinFiles(source, start, destination, command->Options);
    WarnOf(summary);
    if (command->ShowStatistics) WriteText(stderr, StatisticsText(summary));
  } catch (const ThinningError& error) {
    SayOnStandardError(error.what());
    return kExitFailure;
  }
  return 0;
}

}  // namespace

#ifdef _WIN32
// Wide arguments, so that names outside the ANSI code page arrive whole.
int wmain(int argc, wchar_t** argv) {
  return Run(std::vector<std::filesystem::path>(argv + 1, argv + argc));
}
#else
int main(int argc, char** argv) {
  return Run(std::vector<std::filesystem::path>(argv + 1, argv + argc));
}
#endif
