// The command-line program stopped by a signal part-way through a run.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "cli/tests/ExecCli.h"
#include "testing/CaseName.h"
#include "testing/ChildProcess.h"
#include "testing/TempDirectory.h"
#include "thinning/encoding/SourceEncoding.h"

namespace {

namespace fs = std::filesystem;

struct StopCase {
  const char* name;
  int signal;
  bool unnamedFiles;  // whether the file system has them, or the new file has a hidden name
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const StopCase& row, std::ostream* out) { *out << row.name; }

const StopCase kStops[] = {
    {"Interrupt", SIGINT, true},        {"Terminate", SIGTERM, true},
    {"HangUp", SIGHUP, true},           {"InterruptNamed", SIGINT, false},
    {"TerminateNamed", SIGTERM, false}, {"HangUpNamed", SIGHUP, false},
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

class StopTest : public testing::TestWithParam<StopCase> {};

// A run stopped part-way removes its new file before it ends as the signal ends it: the
// old destination stays byte for byte and nothing is left beside it.
TEST_P(StopTest, LeavesTheOldDestinationAndNothingBesideIt) {
  const StopCase& c = GetParam();
  if (!c.unnamedFiles && !kCanRefuseCalls) GTEST_SKIP() << "cannot refuse unnamed files here";
  TempDirectory dir;
  TempDirectory logs;
  const fs::path destination = dir / "out.txt";
  WriteBytes(destination, "old content");
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!c.unnamedFiles && !RefuseUnnamedFiles()) ::_exit(100);
    std::signal(c.signal, SIG_DFL);
    const int err = ::open((logs / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(input[0], STDIN_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::close(input[1]);
    ::setenv("LC_ALL", "C", 1);
    ExecCli({"-", destination.string()});
  }
  ASSERT_GT(child, 0);
  ::close(input[0]);
  // More than the first block, so that the run has started on the destination; the pipe
  // stays open, so that the run waits for more.
  const std::string entry = "\x81\xA1w : x\r\n";
  std::string text;
  while (text.size() < kFirstBlockSize + 10000) text += entry;
  for (std::size_t put = 0; put < text.size();) {
    const ssize_t wrote = ::write(input[1], text.data() + put, text.size() - put);
    ASSERT_GT(wrote, 0);
    put += static_cast<std::size_t>(wrote);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!HasNewFileIn(child, dir.Path(), destination) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto names = NamesIn(dir.Path());
  if (!c.unnamedFiles) {
    // What a stop that no one can handle (SIGKILL, a power cut) would leave.
    ASSERT_EQ(names.size(), 2U);
    EXPECT_TRUE(names.begin()->starts_with(".out.txt.goibako-thin-")) << *names.begin();
  }

  ASSERT_EQ(::kill(child, c.signal), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(input[1]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
  EXPECT_EQ(ReadBytes(destination), "old content");
  EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"out.txt"});
  EXPECT_EQ(ReadBytes(logs / "stderr"),
            "goibako-thin: stopped; the destination file was left unchanged\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopTest, testing::ValuesIn(kStops), CaseName());

}  // namespace
