// The whole run from file to file: samples, destinations, failures and their messages.
#include "thinning/ThinningRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#include "testing/CaseName.h"
#include "testing/ErrorOf.h"
#include "testing/SystemReasons.h"
#include "testing/TempDirectory.h"
#include "thinning/MessageLanguage.h"
#include "thinning/RunWarnings.h"
#include "thinning/ThinningError.h"

#ifndef _WIN32
#include <endian.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "testing/ChildProcess.h"
#include "testing/WriteBackFailingVolume.h"
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = GOIBAKO_SAMPLES_DIR;
const std::string kEntry = "\x81\xA1w : x\r\n";

#ifdef _WIN32
// Windows drops trailing spaces from names; a leading one is kept.
const std::string kSpacedName = " dict.txt";
#else
const std::string kSpacedName = "dict.txt ";
#endif

struct SampleCase {
  const char* source;
  const char* expected;
  ThinningOptions options;
};

// ASCII beyond what is read before the destination is touched, then `text`.
std::string AfterMuchAscii(const std::string& text) {
  return std::string(2 * kFirstBlockSize, 'a') + "\r\n" + text;
}

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const SampleCase& row, std::ostream* out) { *out << row.expected; }

class SampleTest : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleTest, ThinsTheSampleDictionary) {
  TempDirectory dir;
  RunThinning(kSamples / GetParam().source, dir / "out.txt", GetParam().options);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), ReadBytes(kSamples / GetParam().expected));
}

// The UTF-8 and EUC-JP copies thin to the copies of the Shift_JIS results.
INSTANTIATE_TEST_SUITE_P(
    Options, SampleTest,
    testing::Values(
        SampleCase{"sample-dictionary.txt", "sample-dictionary.thinned.txt", {true, 0}},
        SampleCase{"sample-dictionary.txt", "sample-dictionary.thinned-p.txt", {false, 0}},
        SampleCase{"sample-dictionary.txt", "sample-dictionary.thinned-2.txt", {true, 1}},
        SampleCase{"sample-dictionary.utf8.txt", "sample-dictionary.thinned.utf8.txt", {true, 0}},
        SampleCase{
            "sample-dictionary.utf8.txt", "sample-dictionary.thinned-p.utf8.txt", {false, 0}},
        SampleCase{"sample-dictionary.utf8.txt", "sample-dictionary.thinned-2.utf8.txt", {true, 1}},
        SampleCase{"sample-dictionary.eucjp.txt", "sample-dictionary.thinned.eucjp.txt", {true, 0}},
        SampleCase{
            "sample-dictionary.eucjp.txt", "sample-dictionary.thinned-p.eucjp.txt", {false, 0}},
        SampleCase{
            "sample-dictionary.eucjp.txt", "sample-dictionary.thinned-2.eucjp.txt", {true, 1}}));

struct SummaryCase {
  const char* source;
  ThinningOptions options;
  std::uint64_t kept, droppedForWords, droppedForPronunciation, groupsRemoved;
  TextEncoding encoding;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const SummaryCase& row, std::ostream* out) { *out << row.source; }

class SampleSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(SampleSummaryTest, CountsWhatTheRunSaw) {
  const SummaryCase& c = GetParam();
  TempDirectory dir;
  const ThinningSummary summary = RunThinning(kSamples / c.source, dir / "out.txt", c.options);
  EXPECT_EQ(summary.Encoding.Encoding, c.encoding);
  EXPECT_EQ(summary.BytesRead, fs::file_size(kSamples / c.source));
  EXPECT_EQ(summary.LinesRead, 40U);
  EXPECT_EQ(summary.LinesKept, c.kept);
  EXPECT_EQ(summary.DroppedForWords, c.droppedForWords);
  EXPECT_EQ(summary.DroppedForNoHeadwordEnd, 0U);
  EXPECT_EQ(summary.DroppedForPronunciation, c.droppedForPronunciation);
  EXPECT_EQ(summary.GroupsRemoved, c.groupsRemoved);
  EXPECT_EQ(summary.LongLines, 0U);
  EXPECT_FALSE(summary.EndOfTextAt);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleSummaryTest,
    testing::Values(
        SummaryCase{"sample-dictionary.txt", {true, 0}, 26, 14, 0, 21, TextEncoding::ShiftJis},
        SummaryCase{"sample-dictionary.txt", {false, 0}, 17, 14, 9, 21, TextEncoding::ShiftJis},
        SummaryCase{"sample-dictionary.txt", {true, 1}, 38, 2, 0, 30, TextEncoding::ShiftJis},
        SummaryCase{"sample-dictionary.utf8.txt", {false, 0}, 17, 14, 9, 21, TextEncoding::Utf8},
        SummaryCase{
            "sample-dictionary.eucjp.txt", {false, 0}, 17, 14, 9, 21, TextEncoding::EucJp}));

// A file whose start shows only ASCII is read ahead, so that all of it thins in the
// encoding its later text is in.
TEST(ThinningRun, ThinsAFileInTheEncodingItsTextFarInShows) {
  TempDirectory dir;
  const std::string utf8Sample = ReadBytes(kSamples / "sample-dictionary.utf8.txt");
  WriteBytes(dir / "in.txt", "x :y\r\n" + AfterMuchAscii(utf8Sample));
  const ThinningSummary summary = RunThinning(dir / "in.txt", dir / "out.txt", {true, 0});
  EXPECT_EQ(summary.Encoding.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ReadBytes(dir / "out.txt"),
            "x :y\r\n" + ReadBytes(kSamples / "sample-dictionary.thinned.utf8.txt"));
}

TEST(ThinningRun, EmptySourceGivesAnEmptyDestination) {
  TempDirectory dir;
  WriteBytes(dir / "in.txt", "");
  WriteBytes(dir / "out.txt", "old content");
  RunThinning(dir / "in.txt", dir / "out.txt", {});
  EXPECT_TRUE(fs::exists(dir / "out.txt"));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "");
}

TEST(ThinningRun, RefusedSourceLeavesNoDestination) {
  TempDirectory dir;
  WriteBytes(dir / "utf16.txt", std::string("\xFE\xFF\0a", 4));
  EXPECT_NE(ErrorOf([&] { RunThinning(dir / "utf16.txt", dir / "out.txt", {}); }), "");
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST(ThinningRun, AskedEncodingOverridesDetection) {
  TempDirectory dir;
  // ﾂｱ in Shift_JIS, C2 B1, is valid UTF-8 by chance. Taken as UTF-8 the lead mark is
  // "a"; asked as Shift_JIS it is "a " and the headword has a word break.
  WriteBytes(dir / "in.txt", "a : \xC2\xB1\r\n");
  ThinningOptions options;
  options.Encoding = EncodingChoice::ShiftJis;
  EXPECT_EQ(RunThinning(dir / "in.txt", dir / "out.txt", options).Encoding.Encoding,
            TextEncoding::ShiftJis);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "");
  EXPECT_EQ(RunThinning(dir / "in.txt", dir / "out.txt", {}).Encoding.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "a : \xC2\xB1\r\n");
}

TEST(ThinningRun, UsesNamesExactlyAndWhole) {
  TempDirectory dir;
  // Longer than the 255 bytes a name buffer of the old design held, and with a trailing
  // space that must not be trimmed.
  fs::path folder = dir.Path();
  for (int level = 0; level < 6; ++level) folder /= std::string(60, static_cast<char>('a' + level));
  fs::create_directories(folder);
  WriteBytes(folder / kSpacedName, kEntry);
  WriteBytes(folder / "dict.txt", "\x81\xA1other : y\r\n");
  ASSERT_GT(folder.native().size(), 360U);

  RunThinning(folder / kSpacedName, folder / ("out" + kSpacedName), {});
  EXPECT_EQ(ReadBytes(folder / ("out" + kSpacedName)), kEntry);
  EXPECT_FALSE(fs::exists(folder / "outdict.txt"));
}

// Faults that stop the run before the destination is touched.
struct RefusalCase {
  const char* name;
  // Prepares the fault in `dir`; returns the source and destination names to run with.
  std::function<std::pair<fs::path, fs::path>(const TempDirectory& dir)> prepare;
  // The expected message, given the two names.
  std::function<std::string(const fs::path& source, const fs::path& destination)> message;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

std::string CannotOpenSource(const fs::path& source, const std::string& reason) {
  return "変換元ファイルを開けません: " + Utf8(source) + " (" + reason + ")";
}

std::string NotThinnable(const fs::path& source, const char* encoding) {
  return "変換元ファイルは " + std::string(encoding) +
         " のテキストなので間引けません。Shift_JIS、EUC-JP か UTF-8 で保存し直してください: " +
         Utf8(source);
}

std::string NotTextInAnyEncoding(const fs::path& source) {
  return "変換元ファイルは Shift_JIS、EUC-JP、UTF-8 のどのテキストとしても正しくないので"
         "間引きません。Shift_JIS として 1 バイトずつ間引くには、コマンドラインで "
         "--encoding=shift_jis を指定してください: " +
         Utf8(source);
}

std::string LooksLikeLatin1(const fs::path& source) {
  return "変換元ファイルは ISO-8859-1 で書かれたヨーロッパの言語のテキストのようです。"
         "このツールは日本語の辞書を間引きます。それでも 1 バイトずつ間引くには、"
         "コマンドラインで --encoding=shift_jis を指定してください: " +
         Utf8(source);
}

const std::string kLatin1Text =
    "caf\xE9 : cr\xE8me br\xFBl\xE9"
    "e, na\xEF"
    "ve r\xE9sum\xE9\r\n";

// The entries of dict.txt in UTF-16, little-endian, without a mark.
std::string Utf16Entries() {
  std::string text;
  for (const char c : std::string("apple : x\r\nbig apple : y\r\n")) text += std::string{c, '\0'};
  return "\xA0\x25" + text;  // ■
}

std::string SameFile(const fs::path& source, const fs::path& destination) {
  return "変換元と変換先が同じファイルです: " + Utf8(source) + " と " + Utf8(destination);
}

const RefusalCase kRefusals[] = {
    {"MissingSource",
     [](const TempDirectory& dir) { return std::pair(dir / "missing.txt", dir / "out.txt"); },
     [](const fs::path& s, const fs::path&) { return CannotOpenSource(s, MissingFileReason()); }},
    {"SourceIsADirectory",
     [](const TempDirectory& dir) {
       fs::create_directory(dir / "folder");
       return std::pair(dir / "folder", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return CannotOpenSource(s, IsADirectoryReason()); }},
    {"Utf16WithMark",
     [](const TempDirectory& dir) {
       WriteBytes(dir / "utf16.txt", "\xFF\xFE" + Utf16Entries());
       return std::pair(dir / "utf16.txt", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return NotThinnable(s, "UTF-16"); }},
    {"Utf16WithoutMark",
     [](const TempDirectory& dir) {
       WriteBytes(dir / "utf16.txt", Utf16Entries());
       return std::pair(dir / "utf16.txt", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return NotThinnable(s, "UTF-16"); }},
    {"Utf32WithMark",
     [](const TempDirectory& dir) {
       WriteBytes(dir / "utf32.txt", std::string("\0\0\xFE\xFF\0\0\0a", 8));
       return std::pair(dir / "utf32.txt", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return NotThinnable(s, "UTF-32"); }},
    {"Utf32WithoutMark",
     [](const TempDirectory& dir) {
       WriteBytes(dir / "utf32.txt", std::string("\xA0\x25\0\0a\0\0\0 \0\0\0:\0\0\0", 16));
       return std::pair(dir / "utf32.txt", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return NotThinnable(s, "UTF-32"); }},
    {"Iso2022Jp",
     [](const TempDirectory& dir) {
       WriteBytes(dir / "jis.txt", "dog : \x1B$B8\x24\x1B(B\r\n");
       return std::pair(dir / "jis.txt", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return NotThinnable(s, "ISO-2022-JP (JIS)"); }},
    {"Latin1",
     [](const TempDirectory& dir) {
       WriteBytes(dir / "latin1.txt", kLatin1Text);
       return std::pair(dir / "latin1.txt", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return LooksLikeLatin1(s); }},
    {"NotText",
     [](const TempDirectory& dir) {
       WriteBytes(dir / "bytes.bin", "a : " + std::string(64, '\xFF') + "\r\n");
       return std::pair(dir / "bytes.bin", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return NotTextInAnyEncoding(s); }},
    // Found far into the file, and still refused before the destination is touched.
    {"Latin1AfterMuchAscii",
     [](const TempDirectory& dir) {
       WriteBytes(dir / "latin1.txt", AfterMuchAscii(kLatin1Text));
       return std::pair(dir / "latin1.txt", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) { return LooksLikeLatin1(s); }},
    {"SameName",
     [](const TempDirectory& dir) { return std::pair(dir / "dict.txt", dir / "dict.txt"); },
     SameFile},
    {"SameFileOtherSpelling",
     [](const TempDirectory& dir) {
       fs::create_directory(dir / "sub");
       return std::pair(dir / "dict.txt", dir / "sub" / ".." / "." / "dict.txt");
     },
     SameFile},
    {"SameFileThroughAHardLink",
     [](const TempDirectory& dir) {
       fs::create_hard_link(dir / "dict.txt", dir / "link.txt");
       return std::pair(dir / "dict.txt", dir / "link.txt");
     },
     SameFile},
#ifndef _WIN32
    {"SameFileThroughASymbolicLink",
     [](const TempDirectory& dir) {
       fs::create_symlink(dir / "dict.txt", dir / "link.txt");
       return std::pair(dir / "link.txt", dir / "dict.txt");
     },
     SameFile},
    {"SourceIsAFifo",
     [](const TempDirectory& dir) {
       ::mkfifo((dir / "fifo").c_str(), 0600);
       return std::pair(dir / "fifo", dir / "out.txt");
     },
     [](const fs::path& s, const fs::path&) {
       return CannotOpenSource(s, "通常のファイルではありません");
     }},
    {"SourceIsADevice",
     [](const TempDirectory& dir) { return std::pair(fs::path("/dev/zero"), dir / "out.txt"); },
     [](const fs::path& s, const fs::path&) {
       return CannotOpenSource(s, "通常のファイルではありません");
     }},
#else
    {"SourceIsTheNullDevice",
     [](const TempDirectory& dir) { return std::pair(fs::path("NUL"), dir / "out.txt"); },
     [](const fs::path& s, const fs::path&) {
       return CannotOpenSource(s, "通常のファイルではありません");
     }},
#endif
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, RefusesBeforeTouchingAnyFile) {
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry + "\x81\xA1two words : y\r\n");
  WriteBytes(dir / "out.txt", "old content");
  const auto names = GetParam().prepare(dir);
  const fs::path& source = names.first;
  const fs::path& destination = names.second;

  EXPECT_EQ(ErrorOf([&] { RunThinning(source, destination, {}); }),
            GetParam().message(source, destination));
  EXPECT_EQ(ReadBytes(dir / "dict.txt"), kEntry + "\x81\xA1two words : y\r\n");
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "old content");
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusalTest, testing::ValuesIn(kRefusals), CaseName());

// Two runs into one destination at once, as from two windows: each writes a new file of
// its own, so that the destination ends as the complete result of one of them.
TEST(ThinningRun, TwoRunsIntoOneDestinationLeaveOneWholeResult) {
  TempDirectory dir;
  const std::string first =
      "\x81\xA1"
      "first : x\r\n";
  const std::string second =
      "\x81\xA1"
      "second : y\r\n";
  std::string firstText;
  std::string secondText;
  // Big enough for the threaded run, so that the two overlap.
  while (firstText.size() < (std::size_t{6} << 20)) firstText += first;
  while (secondText.size() < (std::size_t{6} << 20)) secondText += second;
  WriteBytes(dir / "first.txt", firstText);
  WriteBytes(dir / "second.txt", secondText);
  WriteBytes(dir / "out.txt", "old content");
  std::string firstError = "not run";
  std::thread other(
      [&] { firstError = ErrorOf([&] { RunThinning(dir / "first.txt", dir / "out.txt", {}); }); });
  EXPECT_EQ(ErrorOf([&] { RunThinning(dir / "second.txt", dir / "out.txt", {}); }), "");
  other.join();
  EXPECT_EQ(firstError, "");
  const std::string result = ReadBytes(dir / "out.txt");
  EXPECT_TRUE(result == firstText || result == secondText) << result.size();
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"first.txt", "out.txt", "second.txt"}));
}

#ifdef _WIN32
// NTFS allows names with an unpaired surrogate: the wide calls take them as they are, and
// the messages show U+FFFD in their place.
TEST(ThinningRun, ShowsAnUnpairedSurrogateAsAReplacementCharacter) {
  TempDirectory dir;
  const std::wstring lone(1, static_cast<wchar_t>(0xD800));
  EXPECT_EQ(
      ErrorOf([&] { RunThinning(dir.Path() / (L"a" + lone + L".txt"), dir / "out.txt", {}); }),
      CannotOpenSource(dir.Path() / L"a\uFFFD.txt", MissingFileReason()));
}
#endif

#ifdef _WIN32
std::string DeviceNameReason() { return "ディスク上のファイルではなくデバイスの名前です"; }

TEST(ThinningRun, NullDeviceIsADestination) {
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry);
  EXPECT_EQ(ErrorOf([&] { RunThinning(dir / "dict.txt", "NUL", {}); }), "");
  EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"dict.txt"});
}
#endif

struct DestinationCase {
  const char* name;
  std::function<fs::path(const TempDirectory& dir)> prepare;
  std::string (*reason)();
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const DestinationCase& row, std::ostream* out) { *out << row.name; }

const DestinationCase kDestinationFaults[] = {
    {"InAMissingFolder", [](const TempDirectory& dir) { return dir / "no" / "out.txt"; },
     MissingFolderReason},
    {"IsADirectory",
     [](const TempDirectory& dir) {
       fs::create_directory(dir / "folder");
       return dir / "folder";
     },
     IsADirectoryReason},
#ifndef _WIN32
    // Opening it would wait for a reader for ever.
    {"IsAFifoNoOneReads",
     [](const TempDirectory& dir) {
       ::mkfifo((dir / "fifo").c_str(), 0600);
       return dir / "fifo";
     },
     [] { return std::string("読み出すプログラムのいない FIFO です"); }},
#else
    // Names the system takes for a device: a run into them would write nothing to disk.
    {"IsAnAuxiliaryDeviceName", [](const TempDirectory& dir) { return dir / "aux.txt"; },
     DeviceNameReason},
    {"IsTheConsole", [](const TempDirectory&) { return fs::path("con"); }, DeviceNameReason},
    {"IsASerialPortName", [](const TempDirectory& dir) { return dir / "com1.log"; },
     DeviceNameReason},
    {"IsAPrinterPortName", [](const TempDirectory&) { return fs::path("lpt1.txt"); },
     DeviceNameReason},
#endif
};

class DestinationTest : public testing::TestWithParam<DestinationCase> {};

TEST_P(DestinationTest, SaysTheDestinationCannotBeCreated) {
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry);
  const fs::path destination = GetParam().prepare(dir);
  const auto names = NamesIn(dir.Path());
  EXPECT_EQ(
      ErrorOf([&] { RunThinning(dir / "dict.txt", destination, {}); }),
      "変換先ファイルを作成できません: " + Utf8(destination) + " (" + GetParam().reason() + ")");
  EXPECT_EQ(NamesIn(dir.Path()), names);
}

INSTANTIATE_TEST_SUITE_P(Faults, DestinationTest, testing::ValuesIn(kDestinationFaults),
                         CaseName());

#ifndef _WIN32
std::string Reason(std::errc code) { return std::make_error_code(code).message(); }

TEST(ThinningRun, FullDiskIsReportedWithTheDestinationIncomplete) {
  TempDirectory dir;
  // More than one block, so that writes fail during the run as well as at the end.
  std::string big;
  while (big.size() < (std::size_t{3} << 20)) big += kEntry;
  WriteBytes(dir / "dict.txt", big);
  EXPECT_EQ(ErrorOf([&] { RunThinning(dir / "dict.txt", "/dev/full", {}); }),
            "変換先ファイルに書き込めません: /dev/full (" + Reason(std::errc::no_space_on_device) +
                ")。変換先ファイルは途中までしか書かれていません: /dev/full");
}

std::string WriteFailure(const fs::path& destination, const std::string& reason) {
  return "変換先ファイルに書き込めません: " + Utf8(destination) + " (" + reason +
         ")。変換先ファイルは途中までしか書かれていません: " + Utf8(destination);
}

// The run reports success only once the data is on stable storage. This regular file's
// file system cannot write it through.
TEST(ThinningRun, FailureToWriteThroughIsAWriteError) {
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry);
  const fs::path destination = "/proc/thread-self/comm";
  EXPECT_EQ(ErrorOf([&] { RunThinning(dir / "dict.txt", destination, {}); }),
            WriteFailure(destination, Reason(std::errc::invalid_argument)));
}

std::string LeftUnchanged(const fs::path& destination) {
  return "。変換先ファイルは変更していません: " + Utf8(destination);
}

// A full volume part-way: the old destination beside the new file stays byte for byte, and
// nothing is left beside it.
TEST(ThinningRun, WriteBackFailureLeavesTheOldDestination) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up a file system that fails later";
  const WriteBackFailingVolume volume;
  if (!volume.Problem().empty()) GTEST_SKIP() << volume.Problem();
  TempDirectory dir;
  // Twice the room the volume's writes really have.
  std::string big;
  while (big.size() < (std::size_t{16} << 20)) big += kEntry;
  WriteBytes(dir / "dict.txt", big);
  const fs::path destination = volume.Path() / "out.txt";
  WriteBytes(destination, "old content");
  const auto before = NamesIn(volume.Path());
  const std::string error = ErrorOf([&] { RunThinning(dir / "dict.txt", destination, {}); });
  // The kernel reports the lost write-back as the one or the other.
  const std::string write = "変換先ファイルに書き込めません: " + Utf8(destination) + " (";
  EXPECT_TRUE(error == write + Reason(std::errc::no_space_on_device) + ")" +
                           LeftUnchanged(destination) ||
              error == write + Reason(std::errc::io_error) + ")" + LeftUnchanged(destination))
      << error;
  EXPECT_EQ(ReadBytes(destination), "old content");
  EXPECT_EQ(NamesIn(volume.Path()), before);
}

ino_t InodeOf(const fs::path& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 ? status.st_ino : 0;
}

mode_t ModeOf(const fs::path& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

struct ReplacedCase {
  const char* name;
  // Makes the destination in `dir` beside dict.txt; returns the name to run with.
  std::function<fs::path(const TempDirectory& dir)> prepare;
  // The file whose content is the destination's, and whether the run writes it in place.
  const char* written;
  bool inPlace;
  // Checks what else must hold of the result.
  std::function<void(const TempDirectory& dir)> check;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const ReplacedCase& row, std::ostream* out) { *out << row.name; }

// The longest name the test folder's file system takes.
std::string NameAtTheLimit(const TempDirectory& dir) {
  return std::string(static_cast<std::size_t>(::pathconf(dir.Path().c_str(), _PC_NAME_MAX)), 'n');
}

const ReplacedCase kReplaced[] = {
    {"NewFile", [](const TempDirectory& dir) { return dir / "new.txt"; }, "new.txt", false,
     [](const TempDirectory& dir) {
       const mode_t mask = ::umask(0);
       ::umask(mask);
       EXPECT_EQ(ModeOf(dir / "new.txt"), 0666 & ~mask);
     }},
    {"ExistingFile", [](const TempDirectory& dir) { return dir / "out.txt"; }, "out.txt", false,
     nullptr},
    {"SharedWithItsGroup",
     [](const TempDirectory& dir) {
       fs::permissions(dir / "out.txt", static_cast<fs::perms>(0640));
       return dir / "out.txt";
     },
     "out.txt", false, [](const TempDirectory& dir) { EXPECT_EQ(ModeOf(dir / "out.txt"), 0640U); }},
    {"SymbolicLink",
     [](const TempDirectory& dir) {
       fs::create_symlink("out.txt", dir / "link.txt");
       return dir / "link.txt";
     },
     "out.txt", false,
     [](const TempDirectory& dir) {
       EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
       EXPECT_EQ(fs::read_symlink(dir / "link.txt"), "out.txt");
     }},
    {"SymbolicLinkToNothingYet",
     [](const TempDirectory& dir) {
       fs::create_directory(dir / "sub");
       fs::create_symlink("../new.txt", dir / "sub" / "link.txt");
       return dir / "sub" / "link.txt";
     },
     "new.txt", false,
     [](const TempDirectory& dir) { EXPECT_TRUE(fs::is_symlink(dir / "sub" / "link.txt")); }},
    {"TwoHardLinks",
     [](const TempDirectory& dir) {
       fs::create_hard_link(dir / "out.txt", dir / "other.txt");
       return dir / "out.txt";
     },
     "out.txt", true,
     [](const TempDirectory& dir) { EXPECT_EQ(ReadBytes(dir / "other.txt"), kEntry); }},
    {"NameAtTheLimit",
     [](const TempDirectory& dir) {
       WriteBytes(dir / NameAtTheLimit(dir), "old content");
       return dir / NameAtTheLimit(dir);
     },
     nullptr, false, nullptr},
};

class ReplacedTest : public testing::TestWithParam<ReplacedCase> {};

// The destination's content is replaced as a whole, in one step, by a new file that keeps
// what the old one had; one with several names is written in place. Nothing is left
// beside it.
TEST_P(ReplacedTest, KeepsWhatTheDestinationWas) {
  const ReplacedCase& c = GetParam();
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry + "\x81\xA1two words : y\r\n");
  WriteBytes(dir / "out.txt", "old content");
  const fs::path destination = c.prepare(dir);
  const fs::path written = c.written ? dir / c.written : destination;
  const ino_t before = InodeOf(written);
  auto names = NamesIn(dir.Path());

  RunThinning(dir / "dict.txt", destination, {});
  EXPECT_EQ(ReadBytes(written), kEntry);
  EXPECT_EQ(InodeOf(written) == before, c.inPlace);
  names.insert(written.filename().string());
  EXPECT_EQ(NamesIn(dir.Path()), names);
  if (c.check) c.check(dir);
}

INSTANTIATE_TEST_SUITE_P(Destinations, ReplacedTest, testing::ValuesIn(kReplaced), CaseName());

// A folder that takes no new file, with a destination that may be written: the run writes
// it in place, as it can. Root may write anywhere, so the run is made by another user.
TEST(ThinningRun, DestinationInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry);
  fs::create_directory(dir / "locked");
  WriteBytes(dir / "locked" / "out.txt", "old content");
  fs::permissions(dir / "locked" / "out.txt", static_cast<fs::perms>(0666));
  fs::permissions(dir / "locked", static_cast<fs::perms>(0555));
  const ino_t before = InodeOf(dir / "locked" / "out.txt");
  const auto asAnotherUser = [] { return ::geteuid() != 0 || ::setuid(65534) == 0; };

  EXPECT_EQ(ErrorInChild(asAnotherUser,
                         [&] { RunThinning(dir / "dict.txt", dir / "locked" / "out.txt", {}); }),
            "");
  EXPECT_EQ(ReadBytes(dir / "locked" / "out.txt"), kEntry);
  EXPECT_EQ(InodeOf(dir / "locked" / "out.txt"), before);
  EXPECT_EQ(NamesIn(dir / "locked"), std::set<std::string>{"out.txt"});
  fs::permissions(dir / "locked", static_cast<fs::perms>(0755));
}

// A POSIX access ACL as the kernel keeps it: the owner rw-, the user nobody rw-, the owning
// group r--, the mask rw-, others nothing; a 0640 file given "setfacl -m u:nobody:rw-".
std::string NobodyMayWriteAccessList() {
  std::string acl(sizeof(posix_acl_xattr_header), '\0');
  const posix_acl_xattr_header header{htole32(POSIX_ACL_XATTR_VERSION)};
  std::memcpy(acl.data(), &header, sizeof header);
  const struct {
    std::uint16_t tag, permissions;
    std::uint32_t id;
  } entries[] = {{ACL_USER_OBJ, 6, ~0U},
                 {ACL_USER, 6, 65534},
                 {ACL_GROUP_OBJ, 4, ~0U},
                 {ACL_MASK, 6, ~0U},
                 {ACL_OTHER, 0, ~0U}};
  for (const auto& e : entries) {
    const posix_acl_xattr_entry entry{htole16(e.tag), htole16(e.permissions), htole32(e.id)};
    acl.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  }
  return acl;
}

// An extended attribute of `name`; none when it has no such attribute.
std::optional<std::string> AttributeOf(const fs::path& name, const char* attribute) {
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(name.c_str(), attribute, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

struct KeptCase {
  const char* name;
  // Gives out.txt in `dir` what it is to have; false where the machine cannot.
  std::function<bool(const TempDirectory& dir)> prepare;
  // Refuses what the file system or the user's rights refuse, in the run's own process.
  std::function<bool()> setUp;
  mode_t mode;  // under the umask where chmod is refused: the mode the new file was made with
  bool accessList, attribute;
  uid_t owner;
  std::string warning;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const KeptCase& row, std::ostream* out) { *out << row.name; }

bool WithAccessListAndAttribute(const TempDirectory& dir) {
  fs::permissions(dir / "out.txt", static_cast<fs::perms>(0640));
  const std::string acl = NobodyMayWriteAccessList();
  return ::setxattr((dir / "out.txt").c_str(), "system.posix_acl_access", acl.data(), acl.size(),
                    0) == 0 &&
         ::setxattr((dir / "out.txt").c_str(), "user.x", "y", 1, 0) == 0;
}

bool Always() { return true; }

std::string NotKeptWarning(const std::string& lost) {
  return "変換先ファイルを置き換えましたが、元のファイルの" + lost +
         "はファイルシステムか権限の都合で引き継げませんでした。新しいファイルが元より広く許す"
         "ことはありません";
}

const KeptCase kKept[] = {
    {"AccessListAndAttributes", WithAccessListAndAttribute, Always, 0660, true, true, 0, ""},
    // The group keeps only what its own entry granted, not the mask.
    {"AccessListAndAttributesRefused", WithAccessListAndAttribute,
     [] { return RefuseCallsNumbered({__NR_fsetxattr}, EOPNOTSUPP); }, 0640, false, false, 0,
     NotKeptWarning("アクセス制御リスト、拡張属性")},
    // A file system that refuses chmod (FUSE, FAT) still gets a new file, with the
    // narrow permissions it was made with.
    {"PermissionsRefused",
     [](const TempDirectory& dir) {
       fs::permissions(dir / "out.txt", static_cast<fs::perms>(0644));
       return true;
     },
     [] {
       return RefuseCallsNumbered({__NR_fchmod, __NR_fchmodat}, EPERM);
     },
     0600, false, false, 0, NotKeptWarning("パーミッション")},
    // Another user may replace root's file that others may write: the group gets no more
    // than others had.
    {"AnotherUser",
     [](const TempDirectory& dir) {
       fs::permissions(dir.Path(), static_cast<fs::perms>(0777));
       fs::permissions(dir / "out.txt", static_cast<fs::perms>(0662));
       return ::geteuid() == 0;
     },
     [] { return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0; },
     0622, false, false, 65534, NotKeptWarning("所有者とグループ")},
};

class KeptTest : public testing::TestWithParam<KeptCase> {};

// The new file takes the old one's access ACL and the user's extended attributes; where the
// file system or the user's rights refuse some of it, it grants no more than the old file
// did, the run says what was not kept, and the destination is still replaced whole.
TEST_P(KeptTest, GrantsNoMoreThanTheOldFile) {
  const KeptCase& c = GetParam();
  if (!kCanRefuseCalls) GTEST_SKIP() << "cannot refuse calls on this processor";
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry);
  WriteBytes(dir / "out.txt", "old content");
  if (!c.prepare(dir)) {
    GTEST_SKIP() << "this machine cannot give the file what the case needs (an ACL and a user "
                    "attribute on the test folder's file system; another user needs root)";
  }
  const ino_t before = InodeOf(dir / "out.txt");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ErrorInChild(c.setUp,
                         [&] {
                           std::string warnings;
                           for (const std::string& warning :
                                WarningsOf(RunThinning(dir / "dict.txt", dir / "out.txt", {}))) {
                             warnings += warning;
                           }
                           if (!warnings.empty()) throw ThinningError(warnings);
                         }),
            c.warning);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), kEntry);
  EXPECT_NE(InodeOf(dir / "out.txt"), before);
  const bool made = c.warning == NotKeptWarning("パーミッション");
  EXPECT_EQ(ModeOf(dir / "out.txt"), made ? c.mode & ~mask : c.mode);
  EXPECT_EQ(AttributeOf(dir / "out.txt", "system.posix_acl_access").has_value(), c.accessList);
  if (c.accessList) {
    EXPECT_EQ(AttributeOf(dir / "out.txt", "system.posix_acl_access"), NobodyMayWriteAccessList());
  }
  EXPECT_EQ(AttributeOf(dir / "out.txt", "user.x"),
            c.attribute ? std::optional<std::string>("y") : std::nullopt);
  struct stat status {};
  ASSERT_EQ(::stat((dir / "out.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, c.owner);
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"dict.txt", "out.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Destinations, KeptTest, testing::ValuesIn(kKept), CaseName());

// Without /proc (a chroot, a small container) the unnamed new file could not be named: the
// run makes a named one instead, and leaves nothing beside the destination.
TEST(ThinningRun, WithoutProcTheNewFileIsNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hide /proc in a mount namespace";
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry);
  WriteBytes(dir / "out.txt", "old content");
  const auto hideProc = [] {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("goibako-test", "/proc", "tmpfs", 0, nullptr) == 0;
  };
  EXPECT_EQ(ErrorInChild(hideProc, [&] { RunThinning(dir / "dict.txt", dir / "out.txt", {}); }),
            "");
  EXPECT_EQ(ReadBytes(dir / "out.txt"), kEntry);
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"dict.txt", "out.txt"}));
}

// /proc/self/fd/N of a file deleted while open reads "NAME (deleted)": the run follows the
// link as the system does, to the open file, and writes it in place; it makes no file.
TEST(ThinningRun, DeletedFileReachedByItsNumberIsWrittenInPlace) {
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry);
  const int fd = ::open((dir / "gone.txt").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "old content", 11), 11);
  ASSERT_EQ(::unlink((dir / "gone.txt").c_str()), 0);
  EXPECT_EQ(
      ErrorOf([&] { RunThinning(dir / "dict.txt", "/proc/self/fd/" + std::to_string(fd), {}); }),
      "");
  std::string content(64, '\0');
  content.resize(
      static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(fd, content.data(), 64, 0))));
  ::close(fd);
  EXPECT_EQ(content, kEntry);
  EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"dict.txt"});
}

// A source that another program cuts short while it is read: what is left is not the
// dictionary the run started on. Both the run on one core and the threaded run see it; the
// message is in the person's language.
TEST(ThinningRun, SourceThatShrinksWhileReadLeavesTheOldDestination) {
  const struct {
    std::size_t size;
    MessageLanguage language;
    std::string changed, unchanged;
  } runs[] = {
      {std::size_t{1} << 20, MessageLanguage::Japanese,
       "変換元ファイルが読み込み中に変更されました: ", "。変換先ファイルは変更していません: "},
      {std::size_t{8} << 20, MessageLanguage::English,
       "the source file changed while it was read: ",
       "; the destination file was left unchanged: "},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.size);
    TempDirectory dir;
    std::string big;
    while (big.size() < run.size) big += kEntry;
    WriteBytes(dir / "dict.txt", big);
    WriteBytes(dir / "out.txt", "old content");
    SetMessageLanguage(run.language);
    const std::string message = ErrorOf([&] {
      NamedFile source = OpenSource(dir / "dict.txt", Utf8(dir / "dict.txt"));
      const SourceStart start = ReadSourceStart(source, EncodingChoice::Auto);
      fs::resize_file(dir / "dict.txt", run.size / 2);
      DestinationFile destination = OpenDestination(dir / "out.txt", DisplayName, source);
      ThinFiles(source, start, destination, {});
    });
    SetMessageLanguage(MessageLanguage::Japanese);
    EXPECT_EQ(message,
              run.changed + Utf8(dir / "dict.txt") + run.unchanged + Utf8(dir / "out.txt"));
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "old content");
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"dict.txt", "out.txt"}));
  }
}

// Standard input from `ends[0]`, read by the run, while another process writes `text`
// into `ends[1]` and ends.
bool StandardInputFilledBy(const int (&ends)[2], const std::string& text) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(ends[0]);
    for (std::size_t put = 0; put < text.size();) {
      const ssize_t wrote = ::write(ends[1], text.data() + put, text.size() - put);
      if (wrote <= 0) break;
      put += static_cast<std::size_t>(wrote);
    }
    ::_exit(0);
  }
  ::close(ends[1]);
  return writer > 0 && ::dup2(ends[0], STDIN_FILENO) == STDIN_FILENO;
}

// A read that fails part-way: standard input from a socket whose other end went away
// with data unread, after more than the first block.
bool StandardInputFromAResetSocket(const std::string& text) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0 || ::write(ends[1], "x", 1) != 1) {
    return false;
  }
  // The run reads the end that holds the unread byte, the writer the other.
  const int swapped[2] = {ends[1], ends[0]};
  return StandardInputFilledBy(swapped, text);
}

// Standard input from a pipe that another process fills with `text`.
bool StandardInputFromAPipe(const std::string& text) {
  int ends[2];
  return ::pipe(ends) == 0 && StandardInputFilledBy(ends, text);
}

// A stream that shows only later what it is: its refusal comes after writing began, and
// the old destination stays.
TEST(ThinningRun, LateRefusalOfAStreamLeavesTheOldDestination) {
  TempDirectory dir;
  WriteBytes(dir / "out.txt", "old content");
  std::string text;
  while (text.size() < kFirstBlockSize + 100000) text += kEntry.substr(2);
  text += kLatin1Text;
  const std::string message = ErrorInChild(
      [&] { return StandardInputFromAPipe(text); },
      [&] {
        NamedFile source = StandardInputSource();
        const SourceStart start = ReadSourceStart(source, EncodingChoice::Auto);
        DestinationFile destination = OpenDestination(dir / "out.txt", DisplayName, source);
        ThinFiles(source, start, destination, {});
      });
  EXPECT_EQ(message, LooksLikeLatin1("標準入力") + LeftUnchanged(dir / "out.txt"));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "old content");
  EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"out.txt"});
}

TEST(ThinningRun, SourceReadFailingPartWayLeavesTheOldDestination) {
  TempDirectory dir;
  WriteBytes(dir / "out.txt", "old content");
  std::string text;
  while (text.size() < kFirstBlockSize + 100000) text += kEntry;
  EXPECT_EQ(ErrorInChild([&] { return StandardInputFromAResetSocket(text); },
                         [&] {
                           NamedFile source = StandardInputSource();
                           const SourceStart start = ReadSourceStart(source, EncodingChoice::Auto);
                           DestinationFile destination =
                               OpenDestination(dir / "out.txt", DisplayName, source);
                           ThinFiles(source, start, destination, {});
                         }),
            "変換元ファイルを読み込めません: 標準入力 (" + Reason(std::errc::connection_reset) +
                ")" + LeftUnchanged(dir / "out.txt"));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "old content");
  EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"out.txt"});
}

// On a file system without unnamed files the new file has a hidden name until it takes the
// destination's place; a failure removes it.
TEST(ThinningRun, NamedNewFileIsPutInPlaceOrRemoved) {
  if (!kCanRefuseCalls) GTEST_SKIP() << "cannot refuse unnamed files on this processor";
  TempDirectory dir;
  std::string big;
  while (big.size() < (std::size_t{1} << 20)) big += kEntry;
  WriteBytes(dir / "dict.txt", big);
  WriteBytes(dir / "out.txt", "old content");
  EXPECT_EQ(
      ErrorInChild(RefuseUnnamedFiles,
                   [&] {
                     NamedFile source = OpenSource(dir / "dict.txt", "dict.txt");
                     const SourceStart start = ReadSourceStart(source, EncodingChoice::Auto);
                     fs::resize_file(dir / "dict.txt", big.size() / 2);
                     DestinationFile destination =
                         OpenDestination(dir / "out.txt", DisplayName, source);
                     ThinFiles(source, start, destination, {});
                   }),
      "変換元ファイルが読み込み中に変更されました: dict.txt" + LeftUnchanged(dir / "out.txt"));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "old content");
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"dict.txt", "out.txt"}));

  WriteBytes(dir / "dict.txt", kEntry);
  EXPECT_EQ(
      ErrorInChild(RefuseUnnamedFiles, [&] { RunThinning(dir / "dict.txt", dir / "out.txt", {}); }),
      "");
  EXPECT_EQ(ReadBytes(dir / "out.txt"), kEntry);
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"dict.txt", "out.txt"}));
}

// A rename that fails leaves both files as they were; the new file is removed, so the
// message names only the destination.
TEST(ThinningRun, FailedRenameNamesOnlyWhatExists) {
  if (!kCanRefuseCalls) GTEST_SKIP() << "cannot refuse renames on this processor";
  TempDirectory dir;
  WriteBytes(dir / "dict.txt", kEntry);
  WriteBytes(dir / "out.txt", "old content");
  EXPECT_EQ(
      ErrorInChild(RefuseRenames, [&] { RunThinning(dir / "dict.txt", dir / "out.txt", {}); }),
      "変換先ファイルを新しいファイルで置き換えられません: " + Utf8(dir / "out.txt") + " (" +
          Reason(std::errc::operation_not_permitted) + ")" + LeftUnchanged(dir / "out.txt"));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "old content");
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"dict.txt", "out.txt"}));
  // A destination that did not exist is not created.
  EXPECT_EQ(
      ErrorInChild(RefuseRenames, [&] { RunThinning(dir / "dict.txt", dir / "new.txt", {}); }),
      "変換先ファイルを新しいファイルで置き換えられません: " + Utf8(dir / "new.txt") + " (" +
          Reason(std::errc::operation_not_permitted) +
          ")。変換先ファイルは作成していません: " + Utf8(dir / "new.txt"));
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"dict.txt", "out.txt"}));
}

TEST(ThinningRun, ReadErrorAtTheStartLeavesTheDestinationUntouched) {
  TempDirectory dir;
  // A regular file whose first read fails: the process's own memory at address 0. The
  // first block is read before the destination is opened.
  EXPECT_EQ(ErrorOf([&] { RunThinning("/proc/self/mem", dir / "out.txt", {}); }),
            "変換元ファイルを読み込めません: /proc/self/mem (" + Reason(std::errc::io_error) + ")");
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}
#endif

}  // namespace
