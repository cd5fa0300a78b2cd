// The command-line program stopped by a signal part-way through a run.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/tests/ExecCli.h"
#include "testing/CaseName.h"
#include "testing/ChildProcess.h"
#include "testing/TempDirectory.h"
#include "thinning/encoding/SourceEncoding.h"

namespace {

namespace fs = std::filesystem;

// What the program wrote to `log`, without the line with which qemu-user, running the arm64
// build, reports a signal that dumps core (SIGQUIT): that line is the emulator's own.
std::string ProgramsWords(const fs::path& log) {
  std::string words = ReadBytes(log);
  const std::string emulator = "qemu: uncaught target signal ";
  if (const auto at = words.find(emulator); at != std::string::npos) {
    words.erase(at, words.find('\n', at) + 1 - at);
  }
  return words;
}

// What the stopped run was writing.
enum class Destination {
  Replaced,       // an existing file, through a new file
  New,            // a file that did not exist
  HardLinked,     // a file with a second name, written in place
  StandardOutput  // standard output redirected to a file, written in place
};

struct StopCase {
  const char* name;
  int signal;
  bool unnamedFiles;  // whether the file system has them, or the new file has a hidden name
  Destination destination = Destination::Replaced;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const StopCase& row, std::ostream* out) { *out << row.name; }

const StopCase kStops[] = {
    {"Interrupt", SIGINT, true},
    {"Terminate", SIGTERM, true},
    {"HangUp", SIGHUP, true},
    {"Quit", SIGQUIT, true},
    {"InterruptNamed", SIGINT, false},
    {"TerminateNamed", SIGTERM, false},
    {"HangUpNamed", SIGHUP, false},
    {"QuitNamed", SIGQUIT, false},
    {"InterruptNew", SIGINT, true, Destination::New},
    {"InterruptNewNamed", SIGINT, false, Destination::New},
    {"InterruptHardLinked", SIGINT, true, Destination::HardLinked},
    {"InterruptStandardOutput", SIGINT, true, Destination::StandardOutput},
};

// Whether process `pid` has a file open in `folder` other than `except`: the new file,
// named or not.
bool HasNewFileIn(pid_t pid, const fs::path& folder, const fs::path& except) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (!error && target.parent_path() == folder && target != except) return true;
  }
  return false;
}

// More than the first block and than a pipe holds, so that once it is all written the run
// has started on the destination.
std::string Entries() {
  const std::string entry = "\x81\xA1w : x\r\n";
  std::string text;
  while (text.size() < kFirstBlockSize + (std::size_t{1} << 20)) text += entry;
  return text;
}

// The end of the program's run in a child process: its messages in English and, for a
// signal that dumps core, no core.
[[noreturn]] void RunCli(const fs::path& stderrFile, const std::vector<std::string>& arguments) {
  const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(err, STDERR_FILENO);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  ::setenv("LC_ALL", "C", 1);
  ExecCli(arguments);
}

class StopTest : public testing::TestWithParam<StopCase> {};

// A run stopped part-way removes its new file before it ends as the signal ends it: the
// old destination stays byte for byte and nothing is left beside it. A destination written
// in place is said to be incomplete.
TEST_P(StopTest, LeavesTheOldDestinationAndNothingBesideIt) {
  const StopCase& c = GetParam();
  if (!c.unnamedFiles && !kCanRefuseCalls) GTEST_SKIP() << "cannot refuse unnamed files here";
  TempDirectory dir;
  TempDirectory logs;
  const fs::path destination = dir / "out.txt";
  if (c.destination != Destination::New) WriteBytes(destination, "old content");
  if (c.destination == Destination::HardLinked)
    fs::create_hard_link(destination, dir / "other.txt");
  const auto namesBefore = NamesIn(dir.Path());
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!c.unnamedFiles && !RefuseUnnamedFiles()) ::_exit(100);
    std::signal(c.signal, SIG_DFL);
    ::dup2(input[0], STDIN_FILENO);
    ::close(input[1]);
    if (c.destination == Destination::StandardOutput) {
      ::dup2(::open(destination.c_str(), O_WRONLY | O_TRUNC), STDOUT_FILENO);
      RunCli(logs / "stderr", {"-", "-"});
    }
    RunCli(logs / "stderr", {"-", destination.string()});
  }
  ASSERT_GT(child, 0);
  ::close(input[0]);
  // The pipe stays open, so that the run waits for more.
  const std::string text = Entries();
  for (std::size_t put = 0; put < text.size();) {
    const ssize_t wrote = ::write(input[1], text.data() + put, text.size() - put);
    ASSERT_GT(wrote, 0);
    put += static_cast<std::size_t>(wrote);
  }
  const bool inPlace =
      c.destination == Destination::HardLinked || c.destination == Destination::StandardOutput;
  if (!inPlace) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!HasNewFileIn(child, dir.Path(), destination) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (!c.unnamedFiles) {
    // What a stop that no one can handle (SIGKILL, a power cut) would leave.
    const auto names = NamesIn(dir.Path());
    ASSERT_EQ(names.size(), namesBefore.size() + 1);
    EXPECT_TRUE(names.begin()->starts_with(".out.txt.goibako-thin-")) << *names.begin();
  }

  ASSERT_EQ(::kill(child, c.signal), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(input[1]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
  EXPECT_EQ(NamesIn(dir.Path()), namesBefore);
  switch (c.destination) {
    case Destination::Replaced:
      EXPECT_EQ(ReadBytes(destination), "old content");
      EXPECT_EQ(ProgramsWords(logs / "stderr"),
                "goibako-thin: stopped; the destination file was left unchanged\n");
      break;
    case Destination::New:
      EXPECT_EQ(ProgramsWords(logs / "stderr"),
                "goibako-thin: stopped; the destination file was not created\n");
      break;
    case Destination::HardLinked:
    case Destination::StandardOutput:
      EXPECT_EQ(ProgramsWords(logs / "stderr"),
                "goibako-thin: stopped; the destination file is incomplete\n");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, StopTest, testing::ValuesIn(kStops), CaseName());

// A file size limit (ulimit -f) ends the run as a full disk does: the write that passes it
// fails, the new file goes and the old destination stays.
TEST(FileSizeLimit, LeavesTheOldDestinationAndSaysSo) {
  for (const bool unnamedFiles : {true, false}) {
    SCOPED_TRACE(unnamedFiles);
    if (!unnamedFiles && !kCanRefuseCalls) continue;
    TempDirectory dir;
    TempDirectory logs;
    const fs::path destination = dir / "out.txt";
    WriteBytes(destination, "old content");
    WriteBytes(logs / "dict.txt", Entries());
    const pid_t child = ::fork();
    if (child == 0) {
      if (!unnamedFiles && !RefuseUnnamedFiles()) ::_exit(100);
      const rlimit small{std::size_t{64} << 10, std::size_t{64} << 10};
      ::setrlimit(RLIMIT_FSIZE, &small);
      RunCli(logs / "stderr", {(logs / "dict.txt").string(), destination.string()});
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(ReadBytes(destination), "old content");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"out.txt"});
    EXPECT_EQ(ProgramsWords(logs / "stderr"),
              "goibako-thin: cannot write the destination file: " + destination.string() + " (" +
                  std::make_error_code(std::errc::file_too_large).message() +
                  "); the destination file was left unchanged: " + destination.string() + "\n");
  }
}

}  // namespace
