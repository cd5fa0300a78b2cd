#pragma once

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

// Replaces the calling process, a child of the test, with the program run with
// `arguments`: under the emulator when it is built for another processor. Exits with 127
// when it cannot be started.
[[noreturn]] inline void ExecCli(const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
#ifdef GOIBAKO_CLI_EMULATOR
  std::istringstream emulator(GOIBAKO_CLI_EMULATOR);
  for (std::string word; emulator >> word;) words.push_back(word);
#endif
  words.emplace_back(GOIBAKO_CLI);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}
