#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CommandLine.h"
#include "SystemReasons.h"
#include "TempDirectory.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = GOIBAKO_SAMPLES_DIR;
const std::string kSample = (kSamples / "sample-dictionary.txt").string();

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Runs the real program with `arguments`, standard input from `input` (a file name, or
// nothing), standard output to `output` (a file name, or a file of the test's own).
Outcome RunCli(const TempDirectory& dir, const std::vector<std::string>& arguments,
               const std::string& input = "", const std::string& output = "",
               const std::string& outputRedirection = ">") {
  std::string command = Quoted(GOIBAKO_CLI);
  for (const auto& argument : arguments) command += " " + Quoted(argument);
  const fs::path out = output.empty() ? dir / "stdout" : fs::path(output);
  const fs::path err = dir / "stderr";
  const fs::path in = input.empty() ? dir / "empty-stdin" : fs::path(input);
  if (input.empty()) WriteBytes(in, "");
  command += " < " + Quoted(in.string()) + " " + outputRedirection + " " + Quoted(out.string()) +
             " 2> " + Quoted(err.string());
#ifdef _WIN32
  // cmd.exe takes off the outermost quotes of the whole line.
  const int exitCode = std::system(Quoted(command).c_str());
#else
  const int status = std::system(command.c_str());
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  return {exitCode, output.empty() ? ReadBytes(out) : "", ReadBytes(err)};
}

struct CliCase {
  const char* name;
  std::vector<std::string> arguments;  // "@" stands for the test's directory
  int exitCode;
  std::string expectedOut;  // a sample file's name with "=", else the exact text
  std::string expectedErr;  // the exact text, "" for none; "usage" for a usage error's tail
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const CliCase& row, std::ostream* out) { *out << row.name; }

std::string Expand(const std::string& argument, const TempDirectory& dir) {
  return argument.starts_with("@") ? (dir.Path().string() + argument.substr(1)) : argument;
}

const CliCase kCases[] = {
    {"Help", {"--help"}, 0, UsageText(), ""},
    {"ShortHelp", {"-h"}, 0, UsageText(), ""},
    {"Version", {"--version"}, 0, "goibako-thin " GOIBAKO_TEST_VERSION "\n", ""},
    {"ThinsToStandardOutput", {kSample, "-"}, 0, "=sample-dictionary.thinned.txt", ""},
    {"DeletesPronunciation", {"-p", kSample, "-"}, 0, "=sample-dictionary.thinned-p.txt", ""},
    {"LongOptions",
     {"--delete-pronunciation", kSample, "-"},
     0,
     "=sample-dictionary.thinned-p.txt",
     ""},
    {"TwoWordHeadwords", {kSample, "-", "-2"}, 0, "=sample-dictionary.thinned-2.txt", ""},
    {"OptionsEndAtDoubleDash", {"--", kSample, "-"}, 0, "=sample-dictionary.thinned.txt", ""},
    {"NoNames", {}, 2, "", "goibako-thin: 変換元と変換先を指定してください\n" + UsageText()},
    {"OneName", {kSample}, 2, "", "goibako-thin: 変換元と変換先を指定してください\n" + UsageText()},
    {"ThreeNames",
     {kSample, "a", "b"},
     2,
     "",
     "goibako-thin: ファイル名が多すぎます\n" + UsageText()},
    {"UnknownOption",
     {"-x", kSample, "-"},
     2,
     "",
     "goibako-thin: 不明なオプションです: -x\n" + UsageText()},
    {"MissingSource",
     {"@/missing.txt", "-"},
     1,
     "",
     "goibako-thin: 変換元ファイルを開けません: @/missing.txt (" + MissingFileReason() + ")\n"},
    {"DestinationInMissingFolder",
     {kSample, "@/no/out.txt"},
     1,
     "",
     "goibako-thin: 変換先ファイルを作成できません: @/no/out.txt (" + MissingFolderReason() +
         ")\n"},
#ifndef _WIN32
    {"FullDisk",
     {kSample, "/dev/full"},
     1,
     "",
     "goibako-thin: 変換先ファイルに書き込めません: /dev/full (No space left on device)。"
     "変換先ファイルは途中までしか書かれていません: /dev/full\n"},
#endif
};

class CliTest : public testing::TestWithParam<CliCase> {};

TEST_P(CliTest, GivesTheExpectedOutputStatusAndMessage) {
  const CliCase& c = GetParam();
  TempDirectory dir;
  std::vector<std::string> arguments;
  for (const auto& argument : c.arguments) arguments.push_back(Expand(argument, dir));

  const Outcome outcome = RunCli(dir, arguments);
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  if (c.expectedOut.starts_with("=")) {
    EXPECT_EQ(outcome.out, ReadBytes(kSamples / c.expectedOut.substr(1)));
  } else {
    EXPECT_EQ(outcome.out, c.expectedOut);
  }
  std::string expectedErr = c.expectedErr;
  for (std::size_t at; (at = expectedErr.find("@/")) != std::string::npos;) {
    expectedErr.replace(at, 1, dir.Path().string());
  }
  EXPECT_EQ(outcome.err, expectedErr);
}

INSTANTIATE_TEST_SUITE_P(Rows, CliTest, testing::ValuesIn(kCases), CaseName());

TEST(Cli, ReadsStandardInputAndWritesAFile) {
  TempDirectory dir;
  const Outcome outcome = RunCli(dir, {"-p", "-", (dir / "out.txt").string()}, kSample);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(ReadBytes(dir / "out.txt"), ReadBytes(kSamples / "sample-dictionary.thinned-p.txt"));
}

// Standard streams that are the named file itself would destroy it.
TEST(Cli, RefusesStandardInputThatIsTheDestination) {
  TempDirectory dir;
  const fs::path dict = dir / "dict.txt";
  fs::copy_file(kSample, dict);
  const Outcome outcome = RunCli(dir, {"-", dict.string()}, dict.string());
  EXPECT_EQ(outcome.exitCode, 1);
#ifdef _WIN32
  // cmd.exe opens the redirected file without letting others write to it, so Windows
  // itself refuses the destination before the identity is compared.
  EXPECT_TRUE(outcome.err.starts_with("goibako-thin: 変換")) << outcome.err;
#else
  EXPECT_EQ(outcome.err,
            "goibako-thin: 変換元と変換先が同じファイルです: 標準入力 と " + Utf8(dict) + "\n");
#endif
  EXPECT_EQ(ReadBytes(dict), ReadBytes(kSample));
}

TEST(Cli, RefusesStandardOutputThatIsTheSource) {
  TempDirectory dir;
  const fs::path dict = dir / "dict.txt";
  fs::copy_file(kSample, dict);
  const Outcome outcome = RunCli(dir, {dict.string(), "-"}, "", dict.string(), ">>");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err,
            "goibako-thin: 変換元と変換先が同じファイルです: " + Utf8(dict) + " と 標準出力\n");
  EXPECT_EQ(ReadBytes(dict), ReadBytes(kSample));
}

}  // namespace
