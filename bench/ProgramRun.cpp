/*
 * Starts other programs for the benchmark and returns what one run cost, in seconds or in peak
 * memory. Both figures go through Run, which spawns the child with its standard input and output
 * redirected, waits for it, and ends the benchmark unless it exited with status 0.
 */
#include "bench/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "thinning_benchmark: %s\n", what.c_str());
  std::exit(1);
}

void Run(const std::string& program, const std::vector<std::string>& arguments,
         const std::filesystem::path& input, const std::filesystem::path& output) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // One slot more than there are words, for the null that ends argv. The pointers lead into
  // `words`, which must stay unchanged until the spawn.
  std::vector<char*> argv(words.size() + 1, nullptr);
  std::transform(words.begin(), words.end(), argv.begin(),
                 [](std::string& word) { return word.data(); });

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) Fail("cannot start " + program);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) Fail("lost " + program);
  // A child ended by a signal did not exit and so counts as failed too; WEXITSTATUS means
  // something only once WIFEXITED holds.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(program + " failed");
}

}  // namespace

double SecondsOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& input, const std::filesystem::path& output) {
  // The clock spans the spawn and the wait, so process start-up is part of the figure.
  const auto start = std::chrono::steady_clock::now();
  Run(program, arguments, input, output);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

long PeakKilobytesOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& scratch) {
  // `-o` sends the figure to `scratch`, apart from anything the program prints on standard error.
  std::vector<std::string> timed{"-f", "%M", "-o", scratch.string(), program};
  timed.insert(timed.end(), arguments.begin(), arguments.end());
  Run("/usr/bin/time", timed, "/dev/null", "/dev/null");
  long kilobytes = 0;
  std::ifstream(scratch) >> kilobytes;
  return kilobytes;
}
