#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ThinningOptions.h"

// What the command line asks for.
struct CommandLine {
  enum class Action { Thin, ShowHelp, ShowVersion };
  Action Request = Action::Thin;
  ThinningOptions Options;
  std::filesystem::path Source;
  std::filesystem::path Destination;
};

// The name that stands for standard input as the source, standard output as the destination.
inline const std::filesystem::path kStandardStream = "-";

// Parses the arguments after the program name. On a usage error returns nothing and sets
// `problem` to a one-line Japanese description.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::filesystem::path>& arguments,
                                            std::string& problem);

// The text of --help.
std::string UsageText();
