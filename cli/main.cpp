// The command-line program goibako-thin: its arguments, the run, its messages and exit status.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Statistics.h"
#include "cli/StopSignals.h"
#include "cli/TextOutput.h"
#include "cli/UserLanguage.h"
#include "quoting/NameQuoting.h"
#include "thinning/MessageLanguage.h"
#include "thinning/RunWarnings.h"
#include "thinning/ThinningError.h"
#include "thinning/ThinningRun.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void Complain(const std::string& message) { WriteText(stderr, "goibako-thin: " + message + "\n"); }

// Warnings do not make the run fail: the destination is complete as the rules make it.
void WarnOf(const ThinningSummary& summary) {
  for (const std::string& warning : WarningsOf(summary)) {
    Complain(Say("警告: ", "warning: ") + warning);
  }
  if (GuessedOtherThanShiftJis(summary)) {
    Complain(Say("Shift_JIS の場合は --encoding=shift_jis を指定してください",
                 "if it is Shift_JIS, give --encoding=shift_jis"));
  }
}

int Thin(const CommandLine& command) {
  try {
    NamedFile source = command.Source == kStandardStream
                           ? StandardInputSource()
                           : OpenSource(command.Source, NameInMessages(command.Source));
    const SourceStart start = ReadSourceStart(source, command.Options.Encoding);
    DestinationFile destination =
        command.Destination == kStandardStream
            ? StandardOutputDestination(source)
            : OpenDestination(command.Destination, NameInMessages, source);
    const ThinningSummary summary = ThinFiles(source, start, destination, command.Options);
    WarnOf(summary);
    if (command.ShowStatistics) WriteText(stderr, StatisticsText(summary));
  } catch (const ThinningError& error) {
    Complain(error.what());
    return kExitFailure;
  }
  return 0;
}

int Run(const std::vector<std::filesystem::path>& arguments) {
  std::string problem;
  const auto command = ParseCommandLine(arguments, problem);
  if (!command) {
    Complain(problem);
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
  return Thin(*command);
}

// Output is only written once standard output is flushed and closed: a full disk or a
// failing file system may say so only then. Closing a standard output that was closed from
// the start, with nothing written to it, is no error.
int CloseStandardOutput(int exitCode) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 ||
      (std::fclose(stdout) != 0 && errno != EBADF)) {
    Complain(Say("標準出力に書き込めません (", "cannot write standard output (") +
             std::generic_category().message(errno) + ")");
    return kExitFailure;
  }
  return exitCode;
}

void TellStopped(StopOutcome outcome) {
  switch (outcome) {
    case StopOutcome::LeftUnchanged:
      Complain(Say("中断しました。変換先ファイルは変更していません",
                   "stopped; the destination file was left unchanged"));
      break;
    case StopOutcome::NotCreated:
      Complain(Say("中断しました。変換先ファイルは作成していません",
                   "stopped; the destination file was not created"));
      break;
    case StopOutcome::Incomplete:
      Complain(Say("中断しました。変換先ファイルは途中までしか書かれていません",
                   "stopped; the destination file is incomplete"));
      break;
    case StopOutcome::NothingWritten:
      break;
  }
}

// Nothing but a clear message leaves the program, whatever went wrong.
int Main(const std::vector<std::filesystem::path>& arguments) {
  SetMessageLanguage(TakeUserLocale());
  RemoveNewFilesOnStop(TellStopped);
  int exitCode = kExitFailure;
  try {
    exitCode = Run(arguments);
  } catch (const std::exception& error) {
    Complain(Say("予期しないエラーが発生しました: ", "unexpected error: ") +
             std::string(error.what()));
  }
  return CloseStandardOutput(exitCode);
}

}  // namespace

#ifdef _WIN32
// Wide arguments, so that names outside the ANSI code page arrive whole.
int wmain(int argc, wchar_t** argv) {
  return Main(std::vector<std::filesystem::path>(argv + 1, argv + argc));
}
#else
int main(int argc, char** argv) {
  // A closed standard error takes /dev/null, as with the core utilities, so that no file
  // opened later takes its place and gets the messages.
  if (::fcntl(STDERR_FILENO, F_GETFD) == -1) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0 && null != STDERR_FILENO) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  return Main(std::vector<std::filesystem::path>(argv + 1, argv + argc));
}
#endif
