// What the main window and the completion dialog do, on the headless backend: the handlers
// and the form layer's decisions, the same on every platform. What the real widgets do is in
// MainWindowTest.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/TempDirectory.h"
#include "ui/Unit1.h"
#include "ui/Unit1Form.h"
#include "ui/Unit2.h"
#include "ui/tests/DictionaryFixture.h"
#include "vcl/headless/Headless.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "testing/WriteBackFailingVolume.h"
#endif

namespace {

using vcl::headless::Control;
using vcl::headless::Form;
using Log = std::vector<std::string>;

const std::string ApplicationTitle = "語彙箱間引きツール";
const std::string Busy = "Form1.Panel1 repainted: Now Processing...";
const std::string Idle = std::string("Form1.Panel1 repainted: ") + Unit1Form::IdleText;
const Log Completion = {"Form2 shown modally, focus on BitBtn1", "Form2 hidden"};

void PressOk(Form& Modal) { Modal.Find("BitBtn1").Press(); }

// The test's folder is the working folder while it runs, for the names given relative to it.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& Path)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(Path);
  }
  ~WorkingDirectory() { std::filesystem::current_path(previous_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

class MainWindowBehaviourTest : public ::testing::Test {
 protected:
  MainWindowBehaviourTest() {
    vcl::Application->Initialize();
    vcl::Application->SetTitle(ApplicationTitle);
    WriteBytes(dir_ / "source.txt", DictionaryFixture::Source);
    Form2 = form2_.get();
    Form1 = form1_.get();
    Form1->Show();
    desktop_.AnswerModal = PressOk;
  }
  ~MainWindowBehaviourTest() override {
    form1_.reset();
    form2_.reset();
    Form1 = nullptr;
    Form2 = nullptr;
  }
  MainWindowBehaviourTest(const MainWindowBehaviourTest&) = delete;
  MainWindowBehaviourTest& operator=(const MainWindowBehaviourTest&) = delete;

  Control& Form1Control(const char* Name) const { return desktop_.Find("Form1").Find(Name); }
  std::string InDir(const std::string& Name) const { return Utf8(dir_ / Name); }
  void SetNames(const std::string& Source, const std::string& Destination) {
    Form1Control("Edit1").Type(Source);
    Form1Control("Edit2").Type(Destination);
  }
  // Presses `Button` on the main window; what the layer asked of the backend meanwhile.
  Log Press(const char* Button) {
    desktop_.Log.clear();
    Form1Control(Button).Press();
    return desktop_.Log;
  }
  // Runs the program with this main window until `Close` has closed it.
  Log RunUntil(const std::function<void(Form& Main)>& Close) {
    form1_.reset();
    vcl::Application->CreateForm(Form1);
    desktop_.WhileRunning = [this, &Close] { Close(desktop_.Find("Form1")); };
    desktop_.Log.clear();
    vcl::Application->Run();
    return desktop_.Log;
  }

  vcl::TApplication application_;
  vcl::headless::Desktop& desktop_ = vcl::headless::TheDesktop();
  TempDirectory dir_;
  WorkingDirectory working_{dir_.Path()};
  std::unique_ptr<TForm2> form2_ = std::make_unique<TForm2>(nullptr);
  std::unique_ptr<TForm1> form1_ = std::make_unique<TForm1>(nullptr);
};

TEST_F(MainWindowBehaviourTest, OpensWithTheFocusOnButton1AndTheDesignedTabOrder) {
  EXPECT_EQ(desktop_.Log, (Log{"Form1 shown, focus on Button1"}));
  // The panel has a tab order but is no stop.
  EXPECT_EQ(desktop_.Find("Form1").TabOrder(), (Log{"Button1", "Edit1", "Button2", "Button3",
                                                    "Edit2", "Button4", "CheckBox1", "CheckBox2"}));
  EXPECT_EQ(Form1->Panel1->Caption(), Unit1Form::IdleText);
  EXPECT_FALSE(Form1->CheckBox1->Checked());
  // Screen readers name each box by its label.
  EXPECT_EQ(Form1Control("Label1").FocusControl(), "Edit1");
  EXPECT_EQ(Form1Control("Label2").FocusControl(), "Edit2");
}

TEST_F(MainWindowBehaviourTest, EmptyNamesStartNothing) {
  const struct {
    const char* source;
    const char* destination;
  } cases[] = {{"", ""}, {"", "out.txt"}, {"source.txt", ""}};
  for (const auto& names : cases) {
    SCOPED_TRACE(std::string(names.source) + " -> " + names.destination);
    SetNames(names.source, names.destination);
    EXPECT_EQ(Press("Button1"), Log());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt"));
  }
}

// The busy text is painted before the run creates the destination, the idle text after it;
// then the completion dialog comes.
TEST_F(MainWindowBehaviourTest, RunShowsTheBusyTextThenTheIdleTextThenTheCompletionDialog) {
  std::vector<bool> destinationExisted;
  desktop_.WhenRepainted = [&](const Control& /*Repainted*/) {
    destinationExisted.push_back(std::filesystem::exists(dir_ / "out.txt"));
  };
  SetNames(InDir("source.txt"), InDir("out.txt"));
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, Completion[0], Completion[1]}));
  EXPECT_EQ(destinationExisted, (std::vector<bool>{false, true}));
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), DictionaryFixture::KeptWithPronunciation);
  EXPECT_EQ(Form1->Panel1->Caption(), Unit1Form::IdleText);
}

// Ticking CheckBox1 deletes the pronunciation entries, clearing it keeps them again; the
// names stay in place from one run to the next.
TEST_F(MainWindowBehaviourTest, CheckBox1DecidesWhetherPronunciationEntriesStay) {
  SetNames(InDir("source.txt"), InDir("out.txt"));
  for (const std::string& expected :
       {DictionaryFixture::KeptWithPronunciation, DictionaryFixture::KeptWithoutPronunciation,
        DictionaryFixture::KeptWithPronunciation}) {
    EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, Completion[0], Completion[1]}));
    EXPECT_EQ(ReadBytes(dir_ / "out.txt"), expected);
    Form1Control("CheckBox1").Toggle();
  }
}

// The two-word headword of the fixture stays out: CheckBox2 cannot be ticked.
TEST_F(MainWindowBehaviourTest, CheckBox2StaysDisabledAndOff) {
  EXPECT_FALSE(Form1->CheckBox2->Enabled());
  Form1Control("CheckBox2").Toggle();
  EXPECT_FALSE(Form1->CheckBox2->Checked());
  SetNames(InDir("source.txt"), InDir("out.txt"));
  Press("Button1");
  EXPECT_EQ(ReadBytes(dir_ / "out.txt").find("big apple"), std::string::npos);
}

TEST_F(MainWindowBehaviourTest, NamesReachTheRunUnchanged) {
  const struct {
    const char* source;
    const char* destination;
  } cases[] = {
      {"辞書 元.txt", "辞書 先.txt"},
#ifndef _WIN32
      // Windows drops trailing spaces from file names.
      {"  ", "   "},
#endif
  };
  for (const auto& names : cases) {
    SCOPED_TRACE(names.source);
    std::filesystem::copy_file(dir_ / "source.txt", std::filesystem::u8path(names.source));
    SetNames(names.source, names.destination);
    EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, Completion[0], Completion[1]}));
    EXPECT_EQ(ReadBytes(std::filesystem::u8path(names.destination)),
              DictionaryFixture::KeptWithPronunciation);
  }
}

// A name pasted from Explorer's 「パスのコピー」 comes in double quotes, which no Windows name
// can hold; on Linux a name may hold them, and a name is used as typed.
TEST_F(MainWindowBehaviourTest, QuotedNameIsTheNameInsideOnWindowsOnly) {
  SetNames(" \"" + InDir("source.txt") + "\" ", InDir("out.txt"));
#ifdef _WIN32
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, Completion[0], Completion[1]}));
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), DictionaryFixture::KeptWithPronunciation);
#else
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box"}));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt"));
#endif
}

// After every run, also one that wrote nothing, closed by OK or by its close box; the main
// window then takes input again.
TEST_F(MainWindowBehaviourTest, CompletionDialogFollowsEveryRun) {
  SetNames(InDir("source.txt"), InDir("out.txt"));
  const std::function<void(Form&)> closes[] = {PressOk, [](Form& Modal) { Modal.PressCloseBox(); }};
  for (const std::string& source :
       {DictionaryFixture::Source, std::string("\r\n"), std::string()}) {
    for (const auto& close : closes) {
      WriteBytes(dir_ / "source.txt", source);
      desktop_.AnswerModal = close;
      EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, Completion[0], Completion[1]}));
      EXPECT_TRUE(std::filesystem::exists(dir_ / "out.txt"));
      EXPECT_FALSE(desktop_.Find("Form2").Visible());
      EXPECT_TRUE(desktop_.Find("Form1").Visible());
    }
  }
  EXPECT_EQ(Press("Button2"), (Log{"open dialog"}));
}

// One dialog serves both buttons: it opens on the last name and filter entry, and
// cancelling it leaves the box as it was.
TEST_F(MainWindowBehaviourTest, FileDialogIsSharedAndRemembers) {
  std::optional<vcl::TOpenDialogChoice> answer =
      vcl::TOpenDialogChoice{.FileName = InDir("source.txt"), .FilterIndex = 2};
  desktop_.AnswerOpenDialog = [&answer](const vcl::TOpenDialogRequest&) { return answer; };
  EXPECT_EQ(Press("Button2"), (Log{"open dialog"}));
  EXPECT_EQ(Form1->Edit1->Text(), InDir("source.txt"));
  answer = vcl::TOpenDialogChoice{.FileName = InDir("新しい.dic"), .FilterIndex = 2};
  Press("Button4");
  EXPECT_EQ(Form1->Edit2->Text(), InDir("新しい.dic"));
  answer = std::nullopt;
  Press("Button4");
  EXPECT_EQ(Form1->Edit2->Text(), InDir("新しい.dic"));

  const auto& asked = desktop_.OpenDialogs;
  ASSERT_EQ(asked.size(), 3U);
  ASSERT_EQ(asked[0].Filter.size(), 2U);
  EXPECT_EQ(asked[0].Filter[0].Description, "語彙箱テキスト");
  EXPECT_EQ(asked[0].Filter[0].Patterns, "*.txt");
  EXPECT_EQ(asked[0].Filter[1].Description, "全てのファイル");
  EXPECT_EQ(asked[0].Filter[1].Patterns, "*.*");
  EXPECT_TRUE(asked[0].HideReadOnly);
  const struct {
    std::string fileName;
    int filterIndex;
  } openedOn[] = {{"", 1}, {InDir("source.txt"), 2}, {InDir("新しい.dic"), 2}};
  for (std::size_t i = 0; i < asked.size(); ++i) {
    EXPECT_EQ(asked[i].FileName, openedOn[i].fileName) << i;
    EXPECT_EQ(asked[i].FilterIndex, openedOn[i].filterIndex) << i;
  }
}

// A failed run is told in an error box titled with the application title; the panel is idle
// again and no completion dialog claims success.
TEST_F(MainWindowBehaviourTest, FailedRunShowsTheErrorAndNoCompletion) {
  const struct {
    const char* source;
    const char* destination;
    const char* named;
  } cases[] = {
      {"missing.txt", "out.txt", "missing.txt"},
      {"source.txt", "./source.txt", "source.txt"},
      {"source.txt", "no such folder/out.txt", "no such folder/out.txt"},
#ifndef _WIN32
      {"source.txt", "/dev/full", "/dev/full"},
      // Opening it would wait for a reader for ever and freeze the window.
      {"source.txt", "fifo", "fifo"},
#endif
  };
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
#endif
  for (const auto& run : cases) {
    SCOPED_TRACE(run.destination);
    desktop_.MessageBoxes.clear();
    SetNames(InDir(run.source), InDir(run.destination));
    EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box"}));
    ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
    EXPECT_EQ(desktop_.MessageBoxes[0].Caption, ApplicationTitle);
    EXPECT_EQ(desktop_.MessageBoxes[0].Type, vcl::mtError);
    EXPECT_NE(desktop_.MessageBoxes[0].Text.find(InDir(run.named)), std::string::npos)
        << desktop_.MessageBoxes[0].Text;
    EXPECT_EQ(Form1->Panel1->Caption(), Unit1Form::IdleText);
    EXPECT_EQ(ReadBytes(dir_ / "source.txt"), DictionaryFixture::Source);
  }
}

#ifndef _WIN32
// A run that fails once writing began, here on a volume that fills up, keeps last time's
// destination, and the error box says so.
TEST_F(MainWindowBehaviourTest, FailedRunSaysTheOldDestinationWasKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up a file system that fails later";
  const WriteBackFailingVolume volume;
  if (!volume.Problem().empty()) GTEST_SKIP() << volume.Problem();
  // Kept lines of twice the room the volume's writes really have.
  std::string big;
  for (std::size_t kept = 0; kept < (std::size_t{16} << 20);
       kept += DictionaryFixture::KeptWithPronunciation.size()) {
    big += DictionaryFixture::Source;
  }
  WriteBytes(dir_ / "source.txt", big);
  const std::filesystem::path destination = volume.Path() / "out.txt";
  WriteBytes(destination, "last month's copy");
  SetNames(InDir("source.txt"), Utf8(destination));
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box"}));
  ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxes[0].Type, vcl::mtError);
  EXPECT_TRUE(desktop_.MessageBoxes[0].Text.ends_with("。変換先ファイルは変更していません: " +
                                                      Utf8(destination)))
      << desktop_.MessageBoxes[0].Text;
  EXPECT_EQ(ReadBytes(destination), "last month's copy");
}
#endif

// What the person should know of a successful run comes in a warning box before the
// completion dialog; an ordinary run shows none.
TEST_F(MainWindowBehaviourTest, WarningsComeInABoxBeforeTheCompletionDialog) {
  SetNames(InDir("source.txt"), InDir("out.txt"));
  WriteBytes(dir_ / "source.txt",
             DictionaryFixture::Source + "\x1A" + "rest" + std::string(3000, 'x') + "\r\n");
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box", Completion[0], Completion[1]}));
  ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxes[0].Caption, ApplicationTitle);
  EXPECT_EQ(desktop_.MessageBoxes[0].Type, vcl::mtWarning);
  EXPECT_EQ(
      desktop_.MessageBoxes[0].Text,
      "変換先ファイルは書き終えましたが、次の点にご注意ください。\n"
      "\n・変換元の " +
          std::to_string(DictionaryFixture::Source.size()) +
          " バイトの後にある 0x1A で入力を終えました。その後の 3006 バイトは間引いていません。");
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), DictionaryFixture::KeptWithPronunciation);

  desktop_.MessageBoxes.clear();
  WriteBytes(dir_ / "source.txt",
             std::string(kUtf8Format.EntryMark) + "apple : x\r\n" + std::string(2050, 'y'));
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box", Completion[0], Completion[1]}));
  ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxes[0].Text,
            "変換先ファイルは書き終えましたが、次の点にご注意ください。\n"
            "\n・1 行が 2047 バイトを超えていたため、2 個に分けて間引きました。"
            "\n・変換元を内容から UTF-8 と判断しました。");

  desktop_.MessageBoxes.clear();
  WriteBytes(dir_ / "source.txt", std::string(kEucJpFormat.EntryMark) + "dog : \xB8\xA4" +
                                      std::string(kEucJpFormat.GroupOpen) + "\xA4\xA4" +
                                      std::string(kEucJpFormat.GroupClose) + "\r\n");
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box", Completion[0], Completion[1]}));
  ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxes[0].Text,
            "変換先ファイルは書き終えましたが、次の点にご注意ください。\n"
            "\n・変換元を内容から EUC-JP と判断しました。");
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"),
            std::string(kEucJpFormat.EntryMark) + "dog : \xB8\xA4\r\n");
}

// A source in an encoding the tool cannot thin fails like any run, before the destination
// is touched.
TEST_F(MainWindowBehaviourTest, RefusedSourceIsShownAsAFailure) {
  SetNames(InDir("source.txt"), InDir("out.txt"));
  WriteBytes(dir_ / "source.txt", std::string("\xFE\xFF\0a", 4));
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box"}));
  ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxes[0].Type, vcl::mtError);
  EXPECT_EQ(desktop_.MessageBoxes[0].Text,
            "変換元ファイルは UTF-16 のテキストなので間引けません。Shift_JIS、EUC-JP か UTF-8 "
            "で保存し直してください: " +
                InDir("source.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt"));

  desktop_.MessageBoxes.clear();
  WriteBytes(dir_ / "source.txt",
             "caf\xE9 : cr\xE8me br\xFBl\xE9"
             "e, na\xEF"
             "ve r\xE9sum\xE9\r\n");
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box"}));
  ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
  EXPECT_EQ(desktop_.MessageBoxes[0].Text,
            "変換元ファイルは ISO-8859-1 で書かれたヨーロッパの言語のテキストのようです。"
            "このツールは日本語の辞書を間引きます。それでも 1 バイトずつ間引くには、"
            "コマンドラインで --encoding=shift_jis を指定してください: " +
                InDir("source.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt"));
}

// The first argument the program was started with is the source, as if chosen in the
// dialog: the box holds it as it is, the dialog opens on it, nothing else changes and
// nothing runs. A name that is no file fails on start like a typed one.
TEST_F(MainWindowBehaviourTest, FirstStartArgumentIsTheSource) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string source;
    bool runs;
  } cases[] = {
      {"none", {}, "", false},
      {"a file", {"source.txt"}, "source.txt", true},
      {"a missing file", {"missing.txt"}, "missing.txt", false},
      {"two arguments", {"source.txt", "other.txt"}, "source.txt", true},
      {"spaces and kanji", {"辞書 の 元.txt"}, "辞書 の 元.txt", true},
  };
  std::filesystem::copy_file(dir_ / "source.txt", std::filesystem::u8path("辞書 の 元.txt"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop_.StartArguments = c.arguments;
    form1_.reset();
    desktop_.Log.clear();
    desktop_.MessageBoxes.clear();
    form1_ = std::make_unique<TForm1>(nullptr);
    Form1 = form1_.get();
    Form1->Show();
    EXPECT_EQ(desktop_.Log, (Log{"Form1 shown, focus on Button1"}));
    EXPECT_EQ(Form1->Edit1->Text(), c.source);
    EXPECT_EQ(Form1->Edit2->Text(), "");
    EXPECT_EQ(Form1->Panel1->Caption(), Unit1Form::IdleText);
    EXPECT_EQ(Press("Button2"), (Log{"open dialog"}));
    EXPECT_EQ(desktop_.OpenDialogs.back().FileName, c.source);

    if (c.source.empty()) {
      continue;
    }
    Form1Control("Edit2").Type("out.txt");
    const Log ran{Busy, Idle, Completion[0], Completion[1]};
    const Log failed{Busy, Idle, "message box"};
    EXPECT_EQ(Press("Button1"), c.runs ? ran : failed);
    if (!c.runs) {
      ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
      EXPECT_NE(desktop_.MessageBoxes[0].Text.find(c.source), std::string::npos);
    }
  }
}

#ifndef _WIN32
// A name that is no UTF-8, as a Shift_JIS name unpacked from a zip made on Windows is, reaches
// the files as its bytes, whether the program was started with it or it was put into a box;
// the messages quote it as the command line does.
TEST_F(MainWindowBehaviourTest, NamesThatAreNoUtf8KeepTheirBytes) {
  const std::string source = (dir_ / "\x8E\xAB\x8F\x91.txt").native();       // 辞書.txt
  const std::string destination = (dir_ / "\x8A\xD4\x88\xF8.txt").native();  // 間引.txt
  std::filesystem::copy_file(dir_ / "source.txt", source);
  desktop_.StartArguments = {source};
  form1_ = std::make_unique<TForm1>(nullptr);
  Form1 = form1_.get();
  Form1->Show();
  EXPECT_EQ(Form1->Edit1->Text(), source);
  Form1Control("Edit2").Type(destination);
  EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, Completion[0], Completion[1]}));
  EXPECT_EQ(ReadBytes(destination), DictionaryFixture::KeptWithPronunciation);

  const std::string folder = "'" + dir_.Path().native() + "/'";
  const struct {
    std::string source;
    std::string destination;
    std::string quoted;
  } failures[] = {
      {(dir_ / "\x8E\xAB.txt").native(), destination, folder + "$'\\216\\253''.txt'"},
      {source, (dir_ / "\x8A\xD4" / "out.txt").native(), folder + "$'\\212\\324''/out.txt'"},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.quoted);
    desktop_.MessageBoxes.clear();
    SetNames(failure.source, failure.destination);
    EXPECT_EQ(Press("Button1"), (Log{Busy, Idle, "message box"}));
    ASSERT_EQ(desktop_.MessageBoxes.size(), 1U);
    EXPECT_NE(desktop_.MessageBoxes[0].Text.find(": " + failure.quoted + " ("), std::string::npos)
        << desktop_.MessageBoxes[0].Text;
  }
}
#endif

TEST_F(MainWindowBehaviourTest, QuitButtonEndsTheProgram) {
  EXPECT_EQ(RunUntil([](Form& Main) { Main.Find("Button3").Press(); }),
            (Log{"Form1 shown, focus on Button1", "Form1 hidden", "message loop ended"}));
}

TEST_F(MainWindowBehaviourTest, MainWindowCloseBoxEndsTheProgram) {
  EXPECT_EQ(RunUntil([](Form& Main) { Main.PressCloseBox(); }),
            (Log{"Form1 shown, focus on Button1", "Form1 hidden", "message loop ended"}));
}

}  // namespace
