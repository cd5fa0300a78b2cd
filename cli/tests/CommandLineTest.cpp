// The command-line program run as a user runs it: arguments, messages in each locale, exit status
// and files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "quoting/NameQuoting.h"
#include "testing/CaseName.h"
#include "testing/SystemReasons.h"
#include "testing/TempDirectory.h"
#include "thinning/MessageLanguage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <iconv.h>
#include <signal.h>

#include <sys/wait.h>
#include <unistd.h>
#include "cli/tests/ExecCli.h"

#include <chrono>
#include <thread>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const fs::path kSamples = GOIBAKO_SAMPLES_DIR;
const std::string kSample = (kSamples / "sample-dictionary.txt").string();
const std::string kUtf8Sample = (kSamples / "sample-dictionary.utf8.txt").string();
const std::string kEucJpSample = (kSamples / "sample-dictionary.eucjp.txt").string();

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
// file name, or nothing), standard output to `output` (a file name, or a file of the test's
// own), and then the shell's `moreRedirections`. The command is wide on Windows, so that any
// name reaches the program whole.
Outcome RunCli(const TempDirectory& dir, const std::vector<fs::path>& arguments,
               const std::string& input = "", const std::string& output = "",
               const std::string& outputRedirection = ">", const std::string& moreRedirections = "",
               const std::string& locale = "C") {
#ifdef _WIN32
  fs::path command = "set LC_ALL=" + locale + "&& ";
#else
  fs::path command = "LC_ALL=" + locale + " ";
#endif
#ifdef GOIBAKO_CLI_EMULATOR
  command += GOIBAKO_CLI_EMULATOR;
#endif
  command += Quoted(GOIBAKO_CLI).native();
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

// A message with every "@/" standing for the test's directory.
std::string InDirectory(std::string text, const TempDirectory& dir) {
  for (std::size_t at; (at = text.find("@/")) != std::string::npos;) {
    text.replace(at, 1, dir.Path().string());
  }
  return text;
}

const CliCase kCases[] = {
    // The help's examples are Japanese, which an ASCII locale cannot hold.
    {"Help", {"--help"}, 0, kEnglishUsage, "", "C.UTF-8"},
    {"ShortHelp", {"-h"}, 0, kEnglishUsage, "", "C.UTF-8"},
    {"Version", {"--version"}, 0, "goibako-thin " GOIBAKO_TEST_VERSION "\n", ""},
    // The first of --help and --version is what happens, as with GNU tools; nothing after
    // it is looked at.
    {"HelpBeforeVersion", {"--help", "--version"}, 0, kEnglishUsage, "", "C.UTF-8"},
    {"VersionBeforeHelp", {"--version", "-h"}, 0, "goibako-thin " GOIBAKO_TEST_VERSION "\n", ""},
    {"HelpBeforeAnUnknownOption", {"-ph", "--fast"}, 0, kEnglishUsage, "", "C.UTF-8"},
    {"UnknownOptionBeforeHelp",
     {"--fast", "--help"},
     2,
     "",
     "goibako-thin: unrecognized option '--fast'\n" + kTryHelp},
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
    {"EucJpSource",
     {"-p", kEucJpSample, "-"},
     0,
     "=sample-dictionary.thinned-p.eucjp.txt",
     "goibako-thin: warning: the source was taken as EUC-JP from its content\n"
     "goibako-thin: if it is Shift_JIS, give --encoding=shift_jis\n"},
    {"EucJpAskedFor",
     {"--encoding=euc-jp", kEucJpSample, "-"},
     0,
     "=sample-dictionary.thinned.eucjp.txt",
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
     "'shift_jis', 'utf-8', 'euc-jp'\n" +
         kTryHelp},
#ifndef _WIN32
    // A value that must be quoted for the terminal is quoted once.
    {"UnknownEncodingQuotedOnce",
     {"--encoding=\xff\n", kSample, "-"},
     2,
     "",
     "goibako-thin: invalid argument ''$'\\377\\n' for '--encoding'; valid arguments are "
     "'auto', 'shift_jis', 'utf-8', 'euc-jp'\n" +
         kTryHelp},
#endif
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
    // A name must not drive the terminal; a plain one, Japanese or not, stays as it is.
    {"NameWithControlBytesQuoted",
     {"@/nosuch\xff\x1b[31mRED.txt", "-"},
     1,
     "",
     "goibako-thin: cannot open the source file: '@/nosuch'$'\\377\\033''[31mRED.txt' (" +
         MissingFileReason() + ")\n"},
    {"JapaneseNameWithSpacesPlain",
     {"@/存在しない 辞書.txt", "-"},
     1,
     "",
     "goibako-thin: cannot open the source file: @/存在しない 辞書.txt (" + MissingFileReason() +
         ")\n",
     "C.UTF-8"},
    {"OptionWithControlBytesQuoted",
     {"-\x1b[2J", kSample, "-"},
     2,
     "",
     "goibako-thin: unrecognized option '-'$'\\033''[2J'\n" + kTryHelp},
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
  std::vector<fs::path> arguments;
  for (const auto& argument : c.arguments) arguments.emplace_back(InDirectory(argument, dir));

  const Outcome outcome = RunCli(dir, arguments, "", "", ">", "", c.locale);
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  if (c.expectedOut.starts_with("=")) {
    EXPECT_EQ(outcome.out, ReadBytes(kSamples / c.expectedOut.substr(1)));
  } else {
    EXPECT_EQ(outcome.out, AsWritten(c.expectedOut));
  }
  EXPECT_EQ(outcome.err, AsWritten(InDirectory(c.expectedErr, dir)));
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
    {"HelpToAFullDevice", {"--help"}, ">/dev/full", "cannot write standard output (" + kFull + ")"},
    {"VersionToAFullDevice",
     {"--version"},
     ">/dev/full",
     "cannot write standard output (" + kFull + ")"},
    {"ThinningToAFullDevice",
     {kSample, "-"},
     ">/dev/full",
     "cannot write the destination file: standard output (" + kFull +
         "); the destination file is incomplete: standard output"},
    {"ThinningToAClosedStandardOutput",
     {kSample, "-"},
     ">&-",
     "cannot open the destination file: standard output (" + kClosed + ")"},
    {"ThinningFromAClosedStandardInput",
     {"-", "@/out.txt"},
     "<&-",
     "cannot open the source file: standard input (" + kClosed + ")"},
    {"ThinningFromAFolderAsStandardInput",
     {"-", "@/out.txt"},
     "<@/folder",
     "cannot open the source file: standard input (" + IsADirectoryReason() + ")"},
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
  for (const auto& argument : c.arguments) arguments.emplace_back(InDirectory(argument, dir));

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

// `utf8` in `charset`, converted by glibc.
std::string InCharset(const std::string& utf8, const char* charset) {
  const iconv_t conversion = iconv_open(charset, "UTF-8");
  EXPECT_NE(reinterpret_cast<std::intptr_t>(conversion), -1) << charset;
  std::string converted(utf8.size() * 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* out = converted.data();
  std::size_t inLeft = utf8.size();
  std::size_t outLeft = converted.size();
  EXPECT_NE(iconv(conversion, &in, &inLeft, &out, &outLeft), static_cast<std::size_t>(-1));
  iconv_close(conversion);
  converted.resize(converted.size() - outLeft);
  return converted;
}

struct CharsetCase {
  const char* name;
  const char* locale;   // LC_ALL's value, and further variables for the shell to set
  const char* charset;  // in which the arguments are given and the messages come
  std::string missingSource;
  std::string unknownEncoding;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const CharsetCase& row, std::ostream* out) { *out << row.name; }

const std::string kJapaneseMissingSource =
    "goibako-thin: 変換元ファイルを開けません: @/存在しない 辞書.txt "
    "(そのようなファイルやディレクトリはありません)\n";
const std::string kJapaneseUnknownEncoding =
    "goibako-thin: --encoding の値が正しくありません: 日本語（auto、shift_jis、utf-8、euc-jp "
    "のいずれか）\n"
    "詳しくは 'goibako-thin --help' を実行してください。\n";

// Every message in the character set of LC_CTYPE, the system's reason and the names in it
// too: Japanese where the set holds it, English otherwise.
const CharsetCase kCharsetCases[] = {
    {"Utf8", "ja_JP.UTF-8", "UTF-8", kJapaneseMissingSource, kJapaneseUnknownEncoding},
    {"EucJp", "ja_JP.eucJP", "EUC-JP", kJapaneseMissingSource, kJapaneseUnknownEncoding},
    {"ShiftJis", "ja_JP.SJIS", "SHIFT_JIS", kJapaneseMissingSource, kJapaneseUnknownEncoding},
    // ASCII holds no Japanese, so the messages are English and the names, given in UTF-8,
    // are quoted.
    {"AsciiWithJapaneseMessages", "'' LANG=C LC_CTYPE=C LC_MESSAGES=ja_JP.UTF-8", "UTF-8",
     "goibako-thin: cannot open the source file: '@/'$'\\345\\255\\230\\345\\234\\250\\343"
     "\\201\\227\\343\\201\\252\\343\\201\\204'' '$'\\350\\276\\236\\346\\233\\270''.txt' "
     "(No such file or directory)\n",
     "goibako-thin: invalid argument ''$'\\346\\227\\245\\346\\234\\254\\350\\252\\236' for "
     "'--encoding'; valid arguments are 'auto', 'shift_jis', 'utf-8', 'euc-jp'\n" +
         kTryHelp},
};

class CharsetTest : public testing::TestWithParam<CharsetCase> {};

TEST_P(CharsetTest, WritesEveryMessageInTheLocalesCharacterSet) {
  const CharsetCase& c = GetParam();
  // The C library of another processor's build, run under the emulator, may lack the
  // converter; the program then speaks English, which the other rows show.
  const iconv_t converter = iconv_open(c.charset, "UTF-8");
  if (reinterpret_cast<std::intptr_t>(converter) == -1) {
    GTEST_SKIP() << "no converter to " << c.charset << " here";
  }
  iconv_close(converter);
  TempDirectory dir;
  const auto inCharset = [&](const std::string& utf8) {
    return InCharset(InDirectory(utf8, dir), c.charset);
  };

  const Outcome missing =
      RunCli(dir, {inCharset("@/存在しない 辞書.txt"), "-"}, "", "", ">", "", c.locale);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, inCharset(c.missingSource));

  const Outcome unknown =
      RunCli(dir, {inCharset("--encoding=日本語"), "in", "out"}, "", "", ">", "", c.locale);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err, inCharset(c.unknownEncoding));
}

INSTANTIATE_TEST_SUITE_P(Locales, CharsetTest, testing::ValuesIn(kCharsetCases), CaseName());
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
  EXPECT_TRUE(outcome.err.starts_with("goibako-thin: cannot")) << outcome.err;
#else
  EXPECT_EQ(outcome.err,
            "goibako-thin: the source and the destination are the same file: standard input and " +
                Utf8(dict) + "\n");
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
            AsWritten("goibako-thin: the source and the destination are the same file: " +
                      Utf8(dict) + " and standard output\n"));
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
  EXPECT_EQ(option.err, AsWritten("goibako-thin: invalid option -- 'x'\n" + kTryHelp));

  const Outcome missing = RunCli(dir, {dir.Path() / (L"a" + lone + L".txt"), "-"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            AsWritten("goibako-thin: cannot open the source file: " +
                      Utf8(dir.Path() / L"a\uFFFD.txt") + " (" + MissingFileReason() + ")\n"));
}
#endif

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
    {"StrayByte", kEntry + "\x80" + kEntry,
     "goibako-thin: warning: the source's byte at offset 9 is not valid Shift_JIS; it was "
     "thinned as Shift_JIS all the same\n"},
    // 蛯｛ (88 81 6F) and its ｝: the ｛ stands at 蛯's second byte.
    {"MarkerAtATrailByte", kEntry + "\x81\xA1w : \x88\x81\x6Fx\x81\x70\r\n",
     "goibako-thin: warning: 1 ｛…｝ group or 【発 label began at the second byte of a two-byte "
     "Shift_JIS character; the Shift_JIS rules take it as such all the same\n"},
};

class CliWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(CliWarningTest, WarnsAndSucceeds) {
  TempDirectory dir;
  WriteBytes(dir / "in.txt", GetParam().source);
  // Some warnings name ｛…｝ and 【発, which a UTF-8 locale can show.
  const Outcome outcome = RunCli(dir, {(dir / "in.txt").string(), (dir / "out.txt").string()}, "",
                                 "", ">", "", "C.UTF-8");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, AsWritten(GetParam().err));
  EXPECT_TRUE(ReadBytes(dir / "out.txt").starts_with(kEntry));
}

INSTANTIATE_TEST_SUITE_P(Sources, CliWarningTest, testing::ValuesIn(kWarnings), CaseName());

// -pv: short options grouped.
TEST(Cli, StatsGiveTheSummaryOnStandardError) {
  TempDirectory dir;
  const Outcome outcome = RunCli(dir, {"-pv", kSample, "-"}, "", "", ">", "", "C.UTF-8");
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
                                   "groups and labels at a trail byte: 0\n"
                                   "lines longer than 2047 bytes: 0\n"
                                   "pieces they were cut into: 0\n"
                                   "input ended at a 0x1A: none\n"));
}

#ifndef _WIN32
// A terminal's end of input (Ctrl-D) is taken at once: the program does not read again and
// wait for a second one.
TEST(Cli, TakesTheEndOfInputFromATerminalAtOnce) {
  TempDirectory dir;
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::string side = ::ptsname(terminal);
  const std::string out = (dir / "out.txt").string();
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open(side.c_str(), O_RDWR);
    ::dup2(in, STDIN_FILENO);
    ExecCli({"-", out});
  }
  // The line, then Ctrl-D at the start of the next one.
  const std::string typed = kEntry.substr(0, kEntry.size() - 2) + "\n\x04";
  ASSERT_EQ(::write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  int status = 0;
  pid_t ended = 0;
  for (int waited = 0; waited < 200 && ended == 0; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ended = ::waitpid(child, &status, WNOHANG);
  }
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ::close(terminal);
  ASSERT_NE(ended, 0) << "the program waited for more input";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), kEntry);
}
#endif

TEST(Cli, RefusesAUtf16SourceBeforeCreatingTheDestination) {
  TempDirectory dir;
  WriteBytes(dir / "in.txt", "\xFF\xFE\xA0\x25w\0 \0:\0 \0x\0\r\0\n\0"s);
  const Outcome outcome = RunCli(dir, {(dir / "in.txt").string(), (dir / "out.txt").string()});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, AsWritten("goibako-thin: the source file is UTF-16 text, which cannot "
                                   "be thinned; save it as Shift_JIS, EUC-JP or UTF-8: " +
                                   Utf8(dir / "in.txt") + "\n"));
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

}  // namespace
