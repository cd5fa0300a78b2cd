#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cerrno>
#include <iostream>

#include "QtText.h"
#include "vcl/Forms.h"

namespace vcl {

struct TApplication::Impl {
  // Qt keeps references to these. Only the program's name is passed on, so that Qt takes no
  // options from the command line; it also names the window class.
  int Argc = 1;
  char* Argv[2] = {program_invocation_short_name, nullptr};
  std::unique_ptr<QApplication> OwnApplication;
  QTranslator Translator;
};

TApplication::TApplication() : TComponent(nullptr), impl_(std::make_unique<Impl>()) {
  Application = this;
}

// The forms are windows of the window system, so they go first.
TApplication::~TApplication() {
  DestroyComponents();
  Application = nullptr;
}

void TApplication::Initialize() {
  if (QApplication::instance() == nullptr) {
    impl_->OwnApplication = std::make_unique<QApplication>(impl_->Argc, impl_->Argv);
  }
  // The message loop ends when the main form closes, not when the last window does.
  QApplication::setQuitOnLastWindowClosed(false);
  // The forms' font is not on Linux; this one has the same metrics and Japanese glyphs.
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  // The program speaks Japanese, so Qt's own dialogs do too.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  if (impl_->Translator.load(QStringLiteral("qtbase_ja"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&impl_->Translator);
  }
  QIcon icon;
  for (const QString& size : {QStringLiteral("16"), QStringLiteral("32")}) {
    const QString file = QStringLiteral(":/vcl/program-icon/%1.png").arg(size);
    if (QFile::exists(file)) {
      icon.addFile(file);
    }
  }
  QApplication::setWindowIcon(icon);
}

void TApplication::Run() {
  mainForm_->Show();
  QApplication::exec();
}

void TApplication::ShowErrorMessage(const String& Message) noexcept {
  if (QApplication::instance() == nullptr) {
    std::cerr << title_ << ": " << Message << '\n';
    return;
  }
  // Plain text: a file name such as "<b>x" must show as it is, not as markup.
  QMessageBox box(QMessageBox::Critical, ToQString(title_), ToQString(Message), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace vcl
