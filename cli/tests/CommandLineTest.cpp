#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CommandLine.h"
#include "NameQuoting.h"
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

fs::path Quoted(const fs::path& text) {
  fs::path quoted = "\"";
  quoted += text.native();
  quoted += "\"";
  return quoted;
}

// Runs the real program with `arguments`, standard input from `input` (a file name, or
// nothing), standard output to `output` (a file name, or a file of the test's own), and then
// the shell's `moreRedirections`. The command is wide on Windows, so that any name reaches
// the program whole.
Outcome RunCli(const TempDirectory& dir, const std::vector<fs::path>& arguments,
               const std::string& input = "", const std::string& output = "",
               const std::string& outputRedirection = ">",
               const std::string& moreRedirections = "") {
  fs::path command = Quoted(GOIBAKO_CLI);
  for (const auto& argument : arguments) {
    command += " ";
    command += Quoted(argument).native();
  }
  const fs::path out = output.empty() ? dir / "stdout" : fs::path(output);
  const fs::path err = dir / "stderr";
  const fs::path in = input.empty() ? dir / "empty-stdin" : fs::path(input);
  if (input.empty()) WriteBytes(in, "");
  command += " < ";
  command += Quoted(in).native();
  command += " " + outputRedirection + " ";
  command += Quoted(out).native();
  command += " 2> ";
  command += Quoted(err).native();
  command += " " + moreRedirections;
#ifdef _WIN32
  // cmd.exe takes off the outermost quotes of the whole line.
  const int exitCode = _wsystem(Quoted(command).c_str());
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
    // A name must not drive the terminal; a plain one, Japanese or not, stays as it is.
    {"NameWithControlBytesQuoted",
     {"@/nosuch\xff\x1b[31mRED.txt", "-"},
     1,
     "",
     "goibako-thin: 変換元ファイルを開けません: '@/nosuch'$'\\377\\033''[31mRED.txt' (" +
         MissingFileReason() + ")\n"},
    {"JapaneseNameWithSpacesPlain",
     {"@/存在しない 辞書.txt", "-"},
     1,
     "",
     "goibako-thin: 変換元ファイルを開けません: @/存在しない 辞書.txt (" + MissingFileReason() +
         ")\n"},
    {"OptionWithControlBytesQuoted",
     {"-\x1b[2J", kSample, "-"},
     2,
     "",
     "goibako-thin: 不明なオプションです: '-'$'\\033''[2J'\n" + UsageText()},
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
  std::vector<fs::path> arguments;
  for (const auto& argument : c.arguments) arguments.emplace_back(Expand(argument, dir));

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

#ifndef _WIN32
struct StreamCase {
  const char* name;
  std::vector<std::string> arguments;  // "@" stands for the test's directory
  std::string redirections;            // after the usual ones; "@" as above
  std::string expectedErr;             // the whole message after "goibako-thin: "
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const StreamCase& row, std::ostream* out) { *out << row.name; }

const std::string kClosed = "Bad file descriptor";
const std::string kFull = "No space left on device";

const StreamCase kStreamCases[] = {
    {"HelpToAFullDevice", {"--help"}, ">/dev/full", "標準出力に書き込めません (" + kFull + ")"},
    {"VersionToAFullDevice",
     {"--version"},
     ">/dev/full",
     "標準出力に書き込めません (" + kFull + ")"},
    {"ThinningToAFullDevice",
     {kSample, "-"},
     ">/dev/full",
     "変換先ファイルに書き込めません: 標準出力 (" + kFull +
         ")。変換先ファイルは途中までしか書かれていません: 標準出力"},
    {"ThinningToAClosedStandardOutput",
     {kSample, "-"},
     ">&-",
     "変換先ファイルを開けません: 標準出力 (" + kClosed + ")"},
    {"ThinningFromAClosedStandardInput",
     {"-", "@/out.txt"},
     "<&-",
     "変換元ファイルを開けません: 標準入力 (" + kClosed + ")"},
    {"ThinningFromAFolderAsStandardInput",
     {"-", "@/out.txt"},
     "<@/folder",
     "変換元ファイルを開けません: 標準入力 (" + IsADirectoryReason() + ")"},
};

class StreamTest : public testing::TestWithParam<StreamCase> {};

// Standard streams that are closed, full or not files to read are refused with the system's
// reason, and the destination is left as it was.
TEST_P(StreamTest, RefusesWithTheReasonAndLeavesTheDestination) {
  const StreamCase& c = GetParam();
  TempDirectory dir;
  fs::create_directory(dir / "folder");
  WriteBytes(dir / "out.txt", "old content");
  std::vector<fs::path> arguments;
  for (const auto& argument : c.arguments) arguments.emplace_back(Expand(argument, dir));

  std::string redirections = c.redirections;
  if (const auto at = redirections.find('@'); at != std::string::npos) {
    redirections.replace(at, 1, dir.Path().string());
  }
  const Outcome outcome = RunCli(dir, arguments, "", "", ">", redirections);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "goibako-thin: " + c.expectedErr + "\n");
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "old content");
}

INSTANTIATE_TEST_SUITE_P(Rows, StreamTest, testing::ValuesIn(kStreamCases), CaseName());
#endif

struct QuotingCase {
  const char* name;
  std::string text;
  std::string quoted;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const QuotingCase& row, std::ostream* out) { *out << row.name; }

// The quoted forms are those the core utilities print (ls --quoting-style=shell-escape).
const QuotingCase kQuotingCases[] = {
    {"Plain", "dict.txt", "dict.txt"},
    {"SpacesAndShellCharacters", "a b$c'd", "a b$c'd"},
    {"Japanese", "辞書・𠮷.txt", "辞書・𠮷.txt"},
    {"EscapeInTheMiddle", "nosuch\xff\x1b[31mRED.txt", R"('nosuch'$'\377\033''[31mRED.txt')"},
    {"EscapeFirst", "\x1bX", R"(''$'\033''X')"},
    {"ControlLast", "a\x7f", R"('a'$'\177')"},
    {"LetterEscapes", "x\a\b\f\r\v\t\ny", R"('x'$'\a\b\f\r\v\t\n''y')"},
    {"QuoteBeforeControl",
     "a'b\x01"
     "c",
     R"('a'\''b'$'\001''c')"},
    {"QuoteAfterControl", "\x01'", R"(''$'\001'\''')"},
    {"C1Control", "\xc2\x9b", R"(''$'\302\233')"},
    {"CutCharacter", "\xe3\x81", R"(''$'\343\201')"},
    {"JapaneseAroundAnEscape", "日本\x1b語", R"('日本'$'\033''語')"},
    {"EncodedSurrogate", "\xed\xa0\x80", R"(''$'\355\240\200')"},
    {"Overlong", "\xc0\xaf", R"(''$'\300\257')"},
};

class QuotingTest : public testing::TestWithParam<QuotingCase> {};

TEST_P(QuotingTest, QuotesOnlyWhatCouldDriveTheTerminal) {
  EXPECT_EQ(QuotedForTerminal(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuotingTest, testing::ValuesIn(kQuotingCases), CaseName());

TEST(Cli, ReadsStandardInputAndWritesAFile) {
  TempDirectory dir;
  const Outcome outcome = RunCli(dir, {"-p", "-", dir / "out.txt"}, kSample);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(ReadBytes(dir / "out.txt"), ReadBytes(kSamples / "sample-dictionary.thinned-p.txt"));
}

// Standard streams that are the named file itself would destroy it.
TEST(Cli, RefusesStandardInputThatIsTheDestination) {
  TempDirectory dir;
  const fs::path dict = dir / "dict.txt";
  fs::copy_file(kSample, dict);
  const Outcome outcome = RunCli(dir, {"-", dict}, dict.string());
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
  const Outcome outcome = RunCli(dir, {dict, "-"}, "", dict.string(), ">>");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err,
            "goibako-thin: 変換元と変換先が同じファイルです: " + Utf8(dict) + " と 標準出力\n");
  EXPECT_EQ(ReadBytes(dict), ReadBytes(kSample));
}

#ifdef _WIN32
// NTFS names may hold an unpaired surrogate: the program takes them as they are and shows
// U+FFFD in their place.
TEST(Cli, ShowsAnUnpairedSurrogateAsAReplacementCharacter) {
  TempDirectory dir;
  const std::wstring lone(1, static_cast<wchar_t>(0xD800));
  const Outcome option = RunCli(dir, {L"-x" + lone, kSample, "-"});
  EXPECT_EQ(option.exitCode, 2);
  EXPECT_EQ(option.err, "goibako-thin: 不明なオプションです: -x\uFFFD\n" + UsageText());

  const Outcome missing = RunCli(dir, {dir.Path() / (L"a" + lone + L".txt"), "-"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            "goibako-thin: 変換元ファイルを開けません: " + Utf8(dir.Path() / L"a\uFFFD.txt") +
                " (" + MissingFileReason() + ")\n");
}
#endif

}  // namespace
