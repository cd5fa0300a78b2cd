// An exception that escapes an event handler stops at the layer's handler boundary: the
// application's exception display shows it and the message loop goes on.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "testing/QtTestHome.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class HandlerBoundaryTest : public QObject {
  Q_OBJECT

  vcl::TApplication application_;

 public:
  // QTEST_MAIN calls this before it constructs the QApplication, so the home is set up before Qt
  // starts.
  static void initMain() { UseOwnHome(); }

 private Q_SLOTS:
  void initTestCase() {
    vcl::Application->Initialize();
    vcl::Application->SetTitle("試験の題");
  }

  void escapingExceptionIsShownAndTheLoopGoesOn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("standard exception") << 0 << QString::fromUtf8("ファイルがありません");
    QTest::newRow("anything else") << 1 << QString::fromUtf8("予期しないエラーが発生しました。");
  }
  void escapingExceptionIsShownAndTheLoopGoesOn() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    vcl::TForm form(
        nullptr,
        {.Name = "Form", .Caption = "form", .ClientWidth = 100, .ClientHeight = 40, .Font = {}});
    auto* button = new vcl::TButton(
        &form, {.Control = {.Name = "Button", .Width = 80, .Height = 25}, .Caption = "go"});
    int clicks = 0;
    button->OnClick = [&](vcl::TObject*) {
      ++clicks;
      if (kind == 0) {
        throw std::runtime_error(message.toStdString());
      }
      // An int does not derive from std::exception and carries no text, so this row expects a
      // fixed message instead of the thrown one.
      throw 42;
    };
    form.Show();
    QStringList shown;
    QTimer poll;
    // The box is modal and opens while mouseClick is still running, so the test cannot close it
    // from the next statement. The timer keeps firing in the box's own event loop, records title
    // and text, and presses OK; without it the click would not return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown.append(box->windowTitle() + "|" + box->text());
        box->button(QMessageBox::Ok)->click();
      }
    });
    poll.start(10);
    QPushButton* pushButton = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == "Form") {
        pushButton = window->findChild<QPushButton*>("Button");
      }
    }
    QVERIFY(pushButton != nullptr);
    QTest::mouseClick(pushButton, Qt::LeftButton);
    // The second click shows that the button still reacts after the first exception.
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    const QString expected = QString::fromUtf8("試験の題|") + message;
    // One box per click, in title|text form: the first row gives "試験の題|ファイルがありません" twice.
    QCOMPARE(shown, (QStringList{expected, expected}));
  }
};

QTEST_MAIN(HandlerBoundaryTest)
#include "HandlerBoundaryTest.moc"
