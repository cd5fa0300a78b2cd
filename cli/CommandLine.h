// The command line's arguments as the program reads them, and its usage text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "thinning/ThinningOptions.h"

// What the command line asks for.
struct CommandLine {
  enum class Action { Thin, ShowHelp, ShowVersion };
  Action Request = Action::Thin;
  ThinningOptions Options;
  // -v, --stats: the run's summary on standard error.
  bool ShowStatistics = false;
  std::filesystem::path Source;
  std::filesystem::path Destination;
};

// The name that stands for standard input as the source, standard output as the destination.
inline const std::filesystem::path kStandardStream = "-";

// Parses the arguments after the program name, GNU style: short options may be grouped
// (-p2), --encoding takes its value after '=' or as the next argument, "--" ends the
// options, and the first --help or --version is what happens, as with GNU tools. On a
// usage error returns nothing and sets `problem` to a one-line description in the current
// message language.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::filesystem::path>& arguments,
                                            std::string& problem);

// The text of --help, in the current message language.
std::string UsageText();
