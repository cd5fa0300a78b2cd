#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CommandLine.h"
#include "MessageLanguage.h"
#include "SystemReasons.h"
#include "TempDirectory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const fs::path kSamples = GOIBAKO_SAMPLES_DIR;
const std::string kSample = (kSamples / "sample-dictionary.txt").string();
const std::string kUtf8Sample = (kSamples / "sample-dictionary.utf8.txt").string();

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A text of the program's as it reaches a file: on Windows in the console's code page.
std::string AsWritten(const std::string& utf8) {
#ifdef _WIN32
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetACP();
  std::string text(
      static_cast<std::size_t>(WideCharToMultiByte(
          codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                      static_cast<int>(text.size()), nullptr, nullptr);
  return text;
#else
  return utf8;
#endif
}

// Runs the real program with `arguments` under `locale`, standard input from `input` (a
// file name, or nothing), standard output to `output` (a file name, or a file of the
// test's own).
Outcome RunCli(const TempDirectory& dir, const std::vector<std::string>& arguments,
               const std::string& input = "", const std::string& output = "",
               const std::string& outputRedirection = ">", const std::string& locale = "C") {
#ifdef _WIN32
  std::string command = "set LC_ALL=" + locale + "&& " + Quoted(GOIBAKO_CLI);
#else
  std::string command = "LC_ALL=" + locale + " " + Quoted(GOIBAKO_CLI);
#endif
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
  const char* locale = "C";
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const CliCase& row, std::ostream* out) { *out << row.name; }

// A text as the program words it in `language`.
template <class Text>
std::string In(MessageLanguage language, Text text) {
  const MessageLanguage before = CurrentMessageLanguage();
  SetMessageLanguage(language);
  std::string worded = text();
  SetMessageLanguage(before);
  return worded;
}

const std::string kEnglishUsage = In(MessageLanguage::English, UsageText);
const std::string kJapaneseUsage = In(MessageLanguage::Japanese, UsageText);
const std::string kTryHelp = "Try 'goibako-thin --help' for more information.\n";
const std::string kEntry = "\x81\xA1w : x\r\n";

std::string Expand(const std::string& argument, const TempDirectory& dir) {
  return argument.starts_with("@") ? (dir.Path().string() + argument.substr(1)) : argument;
}

// A message with every "@/" standing for the test's directory.
std::string InDirectory(std::string text, const TempDirectory& dir) {
  for (std::size_t at; (at = text.find("@/")) != std::string::npos;) {
    text.replace(at, 1, dir.Path().string());
  }
  return text;
}

const CliCase kCases[] = {
    {"Help", {"--help"}, 0, kEnglishUsage, ""},
    {"ShortHelp", {"-h"}, 0, kEnglishUsage, ""},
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
    {"Utf8Source",
     {"-p", kUtf8Sample, "-"},
     0,
     "=sample-dictionary.thinned-p.utf8.txt",
     "goibako-thin: warning: the source was taken as UTF-8 from its content\n"
     "goibako-thin: if it is Shift_JIS, give --encoding=shift_jis\n"},
    {"Utf8AskedFor",
     {"--encoding=utf-8", kUtf8Sample, "-"},
     0,
     "=sample-dictionary.thinned.utf8.txt",
     ""},
    {"EncodingAsNextArgument",
     {"--encoding", "auto", kSample, "-"},
     0,
     "=sample-dictionary.thinned.txt",
     ""},
    {"NoNames", {}, 2, "", "goibako-thin: a source and a destination are needed\n" + kTryHelp},
    {"OneName",
     {kSample},
     2,
     "",
     "goibako-thin: a source and a destination are needed\n" + kTryHelp},
    {"ThreeNames", {kSample, "a", "b"}, 2, "", "goibako-thin: too many file names\n" + kTryHelp},
    {"UnknownOption",
     {"-x", kSample, "-"},
     2,
     "",
     "goibako-thin: invalid option -- 'x'\n" + kTryHelp},
    {"UnknownOptionInAGroup",
     {"-pq", kSample, "-"},
     2,
     "",
     "goibako-thin: invalid option -- 'q'\n" + kTryHelp},
    {"UnknownLongOption",
     {"--fast", kSample, "-"},
     2,
     "",
     "goibako-thin: unrecognized option '--fast'\n" + kTryHelp},
    {"UnknownEncoding",
     {"--encoding=latin1", kSample, "-"},
     2,
     "",
     "goibako-thin: invalid argument 'latin1' for '--encoding'; valid arguments are 'auto', "
     "'shift_jis', 'utf-8'\n" +
         kTryHelp},
    {"EncodingWithoutValue",
     {kSample, "-", "--encoding"},
     2,
     "",
     "goibako-thin: option '--encoding' requires an argument\n" + kTryHelp},
    {"MissingSource",
     {"@/missing.txt", "-"},
     1,
     "",
     "goibako-thin: cannot open the source file: @/missing.txt (" + MissingFileReason() + ")\n"},
    {"DestinationInMissingFolder",
     {kSample, "@/no/out.txt"},
     1,
     "",
     "goibako-thin: cannot create the destination file: @/no/out.txt (" + MissingFolderReason() +
         ")\n"},
    // Messages and help follow the locale: Japanese under a Japanese one, English otherwise.
    {"JapaneseHelp", {"--help"}, 0, kJapaneseUsage, "", "ja_JP.UTF-8"},
    {"JapaneseUsageError",
     {"-x"},
     2,
     "",
     "goibako-thin: 不明なオプションです: -x\n詳しくは 'goibako-thin --help' "
     "を実行してください。\n",
     "ja_JP.UTF-8"},
    {"JapaneseWarning",
     {"@/eot.txt", "@/out.txt"},
     0,
     "",
     "goibako-thin: 警告: 変換元の 9 バイトの後にある 0x1A で入力を終えました。その後の 1 "
     "バイトは間引いていません\n",
     "ja_JP.UTF-8"},
#ifndef _WIN32
    // The system's reason comes in the locale's language too.
    {"JapaneseSystemReason",
     {"@/missing.txt", "-"},
     1,
     "",
     "goibako-thin: 変換元ファイルを開けません: @/missing.txt "
     "(そのようなファイルやディレクトリはありません)\n",
     "ja_JP.UTF-8"},
    {"FullDisk",
     {kSample, "/dev/full"},
     1,
     "",
     "goibako-thin: cannot write the destination file: /dev/full (No space left on device); "
     "the destination file is incomplete: /dev/full\n"},
#endif
};

class CliTest : public testing::TestWithParam<CliCase> {};

TEST_P(CliTest, GivesTheExpectedOutputStatusAndMessage) {
  const CliCase& c = GetParam();
  TempDirectory dir;
  WriteBytes(dir / "eot.txt", kEntry + "\x1A" + "x");
  std::vector<std::string> arguments;
  for (const auto& argument : c.arguments) arguments.push_back(Expand(argument, dir));

  const Outcome outcome = RunCli(dir, arguments, "", "", ">", c.locale);
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  if (c.expectedOut.starts_with("=")) {
    EXPECT_EQ(outcome.out, ReadBytes(kSamples / c.expectedOut.substr(1)));
  } else {
    EXPECT_EQ(outcome.out, AsWritten(c.expectedOut));
  }
  EXPECT_EQ(outcome.err, AsWritten(InDirectory(c.expectedErr, dir)));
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
  EXPECT_TRUE(outcome.err.starts_with("goibako-thin: cannot")) << outcome.err;
#else
  EXPECT_EQ(outcome.err,
            AsWritten("goibako-thin: the source and the destination are the same file: standard "
                      "input and " +
                      Utf8(dict) + "\n"));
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
            AsWritten("goibako-thin: the source and the destination are the same file: " +
                      Utf8(dict) + " and standard output\n"));
  EXPECT_EQ(ReadBytes(dict), ReadBytes(kSample));
}

// Warnings go to standard error; the run still succeeds.
struct WarningCase {
  const char* name;
  std::string source;
  std::string err;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const WarningCase& row, std::ostream* out) { *out << row.name; }

const WarningCase kWarnings[] = {
    {"None", kEntry, ""},
    {"EndOfTextAsTheLastByteIsNoWarning", kEntry + "\x1A", ""},
    {"EndOfTextBeforeTheEnd", kEntry + "\x1A" + kEntry + kEntry,
     "goibako-thin: warning: the input ended at a 0x1A after 9 bytes of the source; the 18 "
     "bytes after it were not thinned\n"},
    {"LinesCut", kEntry + std::string(5000, 'a') + "\r\n" + std::string(2048, 'b'),
     "goibako-thin: warning: 2 lines were longer than 2047 bytes and thinned in 5 pieces\n"},
};

class CliWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(CliWarningTest, WarnsAndSucceeds) {
  TempDirectory dir;
  WriteBytes(dir / "in.txt", GetParam().source);
  const Outcome outcome = RunCli(dir, {(dir / "in.txt").string(), (dir / "out.txt").string()});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, AsWritten(GetParam().err));
  EXPECT_TRUE(ReadBytes(dir / "out.txt").starts_with(kEntry));
}

INSTANTIATE_TEST_SUITE_P(Sources, CliWarningTest, testing::ValuesIn(kWarnings), CaseName());

// -pv: short options grouped.
TEST(Cli, StatsGiveTheSummaryOnStandardError) {
  TempDirectory dir;
  const Outcome outcome = RunCli(dir, {"-pv", kSample, "-"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, ReadBytes(kSamples / "sample-dictionary.thinned-p.txt"));
  EXPECT_EQ(outcome.err, AsWritten("encoding: Shift_JIS (decided from the content)\n"
                                   "bytes read: 1438\n"
                                   "lines read: 40\n"
                                   "lines kept: 17\n"
                                   "lines dropped for the words of their headword: 14\n"
                                   "lines dropped for no end of headword: 0\n"
                                   "lines dropped for a 【発 label: 9\n"
                                   "｛…｝ groups removed: 21\n"
                                   "lines longer than 2047 bytes: 0\n"
                                   "pieces they were cut into: 0\n"
                                   "input ended at a 0x1A: none\n"));
}

TEST(Cli, RefusesAUtf16SourceBeforeCreatingTheDestination) {
  TempDirectory dir;
  WriteBytes(dir / "in.txt", "\xFF\xFE\xA0\x25w\0 \0:\0 \0x\0\r\0\n\0"s);
  const Outcome outcome = RunCli(dir, {(dir / "in.txt").string(), (dir / "out.txt").string()});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, AsWritten("goibako-thin: the source file is UTF-16 text, which cannot "
                                   "be thinned; save it as Shift_JIS or UTF-8: " +
                                   Utf8(dir / "in.txt") + "\n"));
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

}  // namespace
