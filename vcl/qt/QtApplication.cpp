// The Qt backend's application: start-up, message loop and message boxes.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cerrno>
#include <fstream>
#include <iostream>

#include "vcl/qt/PanelWidget.h"
#include "vcl/qt/QtForm.h"
#include "vcl/qt/QtOpenDialog.h"
#include "vcl/qt/QtText.h"

namespace vcl {

namespace {

// By TMsgDlgType.
constexpr QMessageBox::Icon MessageBoxIcons[] = {QMessageBox::Critical, QMessageBox::Warning};

class QtApplication final : public NativeApplication {
 public:
  void Initialize() override {
    if (QApplication::instance() == nullptr) {
      ownApplication_ = std::make_unique<QApplication>(argc_, argv_);
    }
    // So that the desktop (Wayland's above all) finds the windows' desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(GOIBAKO_APPLICATION_ID));
    // The message loop ends when the layer says so, not when the last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The forms' font is not on Linux; this one has the same metrics and Japanese glyphs.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    // The program speaks Japanese, so Qt's own dialogs do too.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    if (translator_.load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(&translator_);
    }
    QIcon icon;
    for (const QString& size : {QStringLiteral("16"), QStringLiteral("32")}) {
      const QString file = QStringLiteral(":/vcl/program-icon/%1.png").arg(size);
      if (QFile::exists(file)) {
        icon.addFile(file);
      }
    }
    QApplication::setWindowIcon(icon);
    QAccessible::installFactory(PanelAccessible::For);
  }

  // As the system keeps them: Qt was given the program's name alone.
  std::vector<String> Arguments() const override {
    std::ifstream commandLine("/proc/self/cmdline", std::ios::binary);
    std::vector<String> arguments;
    for (String argument; std::getline(commandLine, argument, '\0');) {
      arguments.push_back(argument);
    }
    if (!arguments.empty()) {
      arguments.erase(arguments.begin());
    }
    return arguments;
  }

  std::unique_ptr<NativeForm> NewForm(TForm& Form, const TFormDescription& Description) override {
    return NewQtForm(Form, Description);
  }

  void Run() override { QApplication::exec(); }

  void Terminate() override { QCoreApplication::quit(); }

  void ShowMessageBox(const String& Caption, const String& Text,
                      TMsgDlgType Type) noexcept override {
    if (QApplication::instance() == nullptr) {
      std::cerr << Caption << ": " << Text << '\n';
      return;
    }
    QMessageBox box(MessageBoxIcons[Type], ToQString(Caption), ToQString(Text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text: a file name such as "<b>x" shows as it is, not as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }

  std::optional<TOpenDialogChoice> ExecuteOpenDialog(const TOpenDialogRequest& Request) override {
    return ExecuteQtOpenDialog(Request);
  }

 private:
  // Qt keeps references to these. Only the program's name is passed on, so that Qt takes no
  // options from the command line; it also names the window class.
  int argc_ = 1;
  char* argv_[2] = {program_invocation_short_name, nullptr};
  std::unique_ptr<QApplication> ownApplication_;
  QTranslator translator_;
};

}  // namespace

std::unique_ptr<NativeApplication> NewNativeApplication() {
  return std::make_unique<QtApplication>();
}

}  // namespace vcl
