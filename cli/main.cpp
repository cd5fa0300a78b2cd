#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "TextOutput.h"
#include "ThinningError.h"
#include "ThinningRun.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Run(const std::vector<std::filesystem::path>& arguments) {
  std::string problem;
  const auto command = ParseCommandLine(arguments, problem);
  if (!command) {
    WriteText(stderr, "goibako-thin: " + problem + "\n" + UsageText());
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
    ThinFiles(source, start, destination, command->Options);
  } catch (const ThinningError& error) {
    WriteText(stderr, std::string("goibako-thin: ") + error.what() + "\n");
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
