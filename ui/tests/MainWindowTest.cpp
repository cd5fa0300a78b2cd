// Drives the real main window and completion dialog on Qt's offscreen platform: what the Qt
// widgets do. What the windows do on any backend is in MainWindowBehaviourTest.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <memory>

#include "testing/QtTestHome.h"
#include "testing/TempDirectory.h"
#include "ui/Unit1.h"
#include "ui/Unit1Form.h"
#include "ui/Unit2.h"
#include "ui/Unit2Form.h"
#include "ui/tests/DictionaryFixture.h"
#include "ui/tests/FormDriver.h"

namespace {

// Has no space after 語彙箱, unlike the main form's window title in layoutIsTheDesignedOne(). The two
// strings are compared separately, so neither can stand in for the other.
const QString ApplicationTitle = QStringLiteral("語彙箱間引きツール");

QString Text(const char* Utf8) { return QString::fromUtf8(Utf8); }

// Whether `Caption` fits on one line into `Widget`, in its font.
bool FitsCaption(const QWidget* Widget, const QString& Caption) {
  return Widget->width() >= Widget->fontMetrics().horizontalAdvance(Caption) &&
         Widget->height() >= Widget->fontMetrics().height();
}

// Opening with WriteOnly truncates, so a test can replace the source.txt that init() wrote. A
// short write counts as failure, and the file is closed when `file` goes out of scope, before the
// program under test reads it.
bool Write(const QString& Name, const QByteArray& Bytes) {
  QFile file(Name);
  return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file. Tests that care about
// the difference ask QFile::exists() instead.
QByteArray Read(const QString& Name) {
  QFile file(Name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records the panel's caption each time the panel is painted, and whether the destination
// existed at that moment.
class PanelPaints : public QObject {
 public:
  // The filter only watches the panel and takes no ownership. Qt drops it from the panel when this
  // object is destroyed, so a local variable in a test is enough.
  PanelPaints(QWidget* Panel, QString Destination) : destination_(std::move(Destination)) {
    Panel->installEventFilter(this);
  }
  // Both lists grow together, one entry per paint, so equal indexes describe the same moment.
  QStringList Captions;
  QList<bool> DestinationExisted;

 protected:
  bool eventFilter(QObject* /*Watched*/, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      // The caption is read through the global Form1, which must therefore point to the live form
      // while the panel is being watched.
      Captions.append(QString::fromStdString(Form1->Panel1->Caption()));
      DestinationExisted.append(QFile::exists(destination_));
    }
    // Returning false passes the event on, so the panel still paints itself. Returning true would
    // swallow the paint.
    return false;
  }

 private:
  QString destination_;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QWidget* Form1Widget() const { return FormWidget(QStringLiteral("Form1")); }
  QPushButton* Button(const char* Name) const {
    return ControlWidget<QPushButton>(QStringLiteral("Form1"), Text(Name));
  }
  QString InDir(const char* Name) const { return dir_->filePath(Text(Name)); }
  void SetNames(const QString& Source, const QString& Destination) {
    Form1->Edit1->SetText(Source.toStdString());
    Form1->Edit2->SetText(Destination.toStdString());
  }
  // Clicks `Button` and handles every modal window it opens with `Handle`.
  QStringList ClickHandlingModals(QPushButton* Button,
                                  const std::function<void(QWidget*)>& Handle) {
    ModalHandler handler(Handle);
    Click(Button);
    return handler.Seen;
  }
  // Types `Name` into the dialog's name box as a person would: once the box has the focus
  // that the dialog gives it when it comes up, over the name it shows. A name typed into the
  // focused box wins over the remembered one, whenever the dialog's folder listing arrives.
  static void TypeName(QFileDialog* Dialog, const QString& Name) {
    auto* nameBox = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(nameBox->hasFocus(), 5000);
    nameBox->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(Name);
    QApplication::sendEvent(nameBox, &commit);
    QCOMPARE(nameBox->text(), Name);
    QCOMPARE(Dialog->selectedFiles(), QStringList{Dialog->directory().filePath(Name)});
  }
  static void PressOpen(QFileDialog* Dialog) {
    Click(Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open));
  }
  // The names the dialog lists in its folder, as it shows them.
  static QStringList ListedNames(QFileDialog* Dialog) {
    QStringList names;
    for (QAbstractItemView* view : Dialog->findChildren<QAbstractItemView*>()) {
      // The side bar's places have no folder as their root.
      if (view->isVisible() && view->rootIndex().isValid()) {
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
          names.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
        }
        break;
      }
    }
    return names;
  }
  // Waits until the dialog lists `Name` in its folder: its listing has arrived.
  static void WaitUntilListed(QFileDialog* Dialog, const QString& Name) {
    QTRY_VERIFY_WITH_TIMEOUT(ListedNames(Dialog).contains(Name), 5000);
  }
  // What a person does who waits until the dialog lists `Listed`, then presses Open.
  static std::function<void(QWidget*)> OpenOnceListed(const QString& Listed) {
    return [Listed](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      WaitUntilListed(dialog, Listed);
      PressOpen(dialog);
    };
  }
  static void PressOk(QWidget* Modal) {
    Click(Modal->findChild<QPushButton*>(QStringLiteral("BitBtn1")));
  }

  // Declared before the folder and the forms, so it is constructed first and destroyed last. Keep
  // this order: the forms must not outlive the application object.
  vcl::TApplication application_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm1> form1_;

 public:
  static void initMain() { UseOwnHome(); }

 private Q_SLOTS:
  void initTestCase() {
    vcl::Application->Initialize();
    vcl::Application->SetTitle(ApplicationTitle.toStdString());
  }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(Write(InDir("source.txt"), QByteArray::fromStdString(DictionaryFixture::Source)));
    // Form2 is built and its global set before Form1, and cleanup() frees them the other way
    // round, so the main form has a live completion dialog for as long as it exists.
    form2_ = std::make_unique<TForm2>(nullptr);
    Form2 = form2_.get();
    form1_ = std::make_unique<TForm1>(nullptr);
    Form1 = form1_.get();
    Form1->Show();
    // Tests read positions, send clicks and count paints, all of which need a window that is
    // really on the screen. Waiting here also keeps the first showing out of their way.
    QVERIFY(QTest::qWaitForWindowExposed(Form1Widget()));
  }

  // The forms go before the folder, whose destructor deletes it with all the files in it. The
  // globals Form1 and Form2 are left dangling until the next init() sets them again.
  void cleanup() {
    form1_.reset();
    form2_.reset();
    dir_.reset();
  }

  // The desktop (Wayland's above all) matches the windows to the desktop entry by this id.
  void desktopFileNameIsTheApplicationId() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("jp.goibako.thin"));
  }

  void layoutIsTheDesignedOne() {
    QWidget* form = Form1Widget();
    QCOMPARE(form->windowTitle(), Text("語彙箱 間引きツール"));
    QCOMPARE(form->size(), QSize(374, 168));
    // Equal minimum and maximum sizes are what makes the window impossible to resize.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->pos(), QPoint(192, 100));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Escape closes an ordinary QDialog; the main window has to stay open.
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    // Geometry is x, y, width and height within the form. For example, Button2 starts at 316 and
    // is 53 wide, so it ends at 369, as does Panel1 with 4 + 365. `text` serves only the fit check
    // of the labels.
    const struct {
      const char* name;
      QRect geometry;
      const char* text;
    } controls[] = {
        {"Label1", {8, 8, 36, 12}, "変換元"},
        {"Edit1", {52, 4, 261, 20}, ""},
        {"Button2", {316, 4, 53, 21}, "File..."},
        {"Label2", {8, 36, 36, 12}, "変換先"},
        {"Edit2", {52, 32, 261, 20}, ""},
        {"Button4", {316, 32, 53, 21}, "File..."},
        {"CheckBox1", {12, 60, 341, 17}, "【発音】の項目を削除する"},
        {"CheckBox2", {12, 84, 345, 17}, "複合語の見出しは２語までのものを残す"},
        {"Button1", {4, 108, 273, 25}, "間引き開始"},
        {"Button3", {284, 108, 85, 25}, "終了"},
        {"Panel1", {4, 140, 365, 25}, "Ready"},
    };
    for (const auto& control : controls) {
      QWidget* widget = form->findChild<QWidget*>(Text(control.name));
      // Checked before the widget is used, and the control's name is given as the message, since
      // the loop would otherwise not tell which row failed.
      QVERIFY2(widget != nullptr, control.name);
      if (qobject_cast<QLabel*>(widget) != nullptr) {
        // A label sits at its place, sized to its caption.
        QCOMPARE(widget->pos(), control.geometry.topLeft());
        QVERIFY2(FitsCaption(widget, Text(control.text)), control.name);
      } else {
        QCOMPARE(widget->geometry(), control.geometry);
      }
    }
    QCOMPARE(QString::fromStdString(Form1->Panel1->Caption()), Text(Unit1Form::IdleText));
    QVERIFY(!Form1->CheckBox1->Checked());
  }

  // In a font wider than the designer's, a label keeps its place and grows with its caption
  // instead of cutting it ("間引き終" for "間引き終了！").
  void labelsGrowWithTheirCaptionInAWiderFont() {
    vcl::TFormDescription wide = Unit2Form::Form2;
    // The copy needs a name of its own: the real Form2 exists at the same time, and widgets are
    // looked up by form name.
    wide.Name = "WideForm";
    wide.Font.Name = "IPAGothic";
    // By VCL convention a negative height gives the character size in pixels, here 16 where the
    // designed forms are drawn at 12. The six full-width characters of the caption then need about
    // 96 pixels.
    wide.Font.Height = -16;
    vcl::TForm form(nullptr, wide);
    new vcl::TLabel(&form, Unit2Form::Label1);
    form.Show();
    auto* label = ControlWidget<QLabel>(QStringLiteral("WideForm"), QStringLiteral("Label1"));
    QVERIFY(label != nullptr);
    QCOMPARE(label->pos(), QPoint(36, 12));
    QVERIFY(FitsCaption(label, Text("間引き終了！")));
    QVERIFY(label->width() > Unit2Form::Label1.Control.Width);
  }

  // The designed font is mapped to one with Japanese glyphs whose text fits the designed sizes.
  void textIsDrawnInTheMappedFontAndFits() {
    for (const QString& formName : {QStringLiteral("Form1"), QStringLiteral("Form2")}) {
      QWidget* form = FormWidget(formName);
      // QFontInfo tells which font is really used. QFont::family() would only repeat the requested
      // name, even if another font had been substituted.
      QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("IPAPGothic"));
      QCOMPARE(QFontInfo(form->font()).pixelSize(), 12);
      for (QLabel* label : form->findChildren<QLabel*>()) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->objectName()));
        // Looks at the first UTF-16 unit only, so each label must have a caption, and one that
        // starts with a character of the Basic Multilingual Plane.
        QVERIFY(label->fontMetrics().inFontUcs4(label->text().at(0).unicode()));
      }
      for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        const bool isCheckBox = qobject_cast<QCheckBox*>(button) != nullptr;
        // The style says how much room is left for the text once the frame of a push button or the
        // indicator of a check box is taken off. Comparing with the full widget width would let a
        // cut caption pass.
        const QRect contents = button->style()->subElementRect(
            isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
            button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= contents.width(),
                 qPrintable(button->objectName()));
      }
    }
  }

  void focusStartsOnButton1AndFollowsTheTabOrder() {
    // Without an active window, focusWidget() is null and the comparison below would fail for the
    // wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(Form1Widget()));
    QCOMPARE(QApplication::focusWidget(), Button("Button1"));
    // The designed order does not follow the positions on the form: Button3 comes before Edit2.
    // CheckBox2 is absent because it is disabled, and the seventh Tab returns to the start.
    const char* order[] = {"Edit1",   "Button2",   "Button3", "Edit2",
                           "Button4", "CheckBox1", "Button1"};
    for (const char* name : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), Text(name));
    }
  }

  void windowsCarryTheIcon() {
    const QList<QSize> sizes = Form1Widget()->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
  }

  // The panel shows the busy text before the run creates the destination, and the idle text
  // after it; then the completion dialog comes, modal and centred.
  void runFromTheButtonWritesTheDestination() {
    SetNames(InDir("source.txt"), InDir("out.txt"));
    // Installed after init() has shown the window, so that the first recorded paint is one caused
    // by the run.
    PanelPaints paints(ControlWidget<QWidget>("Form1", "Panel1"), InDir("out.txt"));
    QRect dialogGeometry;
    bool dialogModal = false;
    const QStringList modals = ClickHandlingModals(Button("Button1"), [&](QWidget* modal) {
      // The geometry and modality are taken while the dialog is open; by the time the click
      // returns it has been closed.
      dialogGeometry = modal->frameGeometry();
      dialogModal = modal->isModal();
      PressOk(modal);
    });
    QCOMPARE(modals, QStringList{"Form2"});
    QVERIFY(dialogModal);
    QCOMPARE(dialogGeometry.center(), Form1Widget()->screen()->geometry().center());
    QCOMPARE(Read(InDir("out.txt")),
             QByteArray::fromStdString(DictionaryFixture::KeptWithPronunciation));
    // Two paints are the least that can show both texts, and the check also keeps first() and
    // last() off an empty list. The first paint must find no destination file, which proves that
    // the busy text is drawn before the run creates it and not merely set.
    QVERIFY(paints.Captions.size() >= 2);
    QCOMPARE(paints.Captions.first(), Text("Now Processing..."));
    QVERIFY(!paints.DestinationExisted.first());
    QCOMPARE(paints.Captions.last(), Text(Unit1Form::IdleText));
    QVERIFY(paints.DestinationExisted.last());
    QCOMPARE(QString::fromStdString(Form1->Panel1->Caption()), Text(Unit1Form::IdleText));
  }

  // The error box shows its message as plain text: a name that looks like markup stays as it
  // is, no bold type, no picture loaded.
  void errorBoxShowsNamesAsPlainText() {
    // No such file is created, so the run fails on opening the source and the message has to quote
    // this name.
    const QString name = InDir("<b>BIG</b><img src=\"x.png\">x.txt");
    SetNames(name, InDir("out.txt"));
    QString message;
    // Starts at the message box's own default, so the check passes only if the box was set to
    // plain text explicitly.
    Qt::TextFormat format = Qt::AutoText;
    const QStringList modals = ClickHandlingModals(Button("Button1"), [&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        message = box->text();
        format = box->textFormat();
        Click(box->button(QMessageBox::Ok));
      } else {
        // An unexpected window is closed so that the click can return and the comparison of
        // `modals` reports it.
        modal->close();
      }
    });
    QCOMPARE(modals, QStringList{"QMessageBox"});
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(message.contains(name), qPrintable(message));
  }

  // The layer reads the boxes' real state; the disabled one cannot be ticked.
  void checkBoxesAreReadFromTheWidgets() {
    auto* box1 = ControlWidget<QCheckBox>("Form1", "CheckBox1");
    // A new form has the box unticked, so the first click ticks it and the second clears it.
    for (const bool tick : {true, false}) {
      ClickText(box1);
      QCOMPARE(Form1->CheckBox1->Checked(), tick);
    }
    auto* box2 = ControlWidget<QCheckBox>("Form1", "CheckBox2");
    QVERIFY(!box2->isEnabled());
    QVERIFY(!Form1->CheckBox2->Enabled());
    ClickText(box2);
    QVERIFY(!Form1->CheckBox2->Checked());
  }

  // Japanese names arrive as an input method commits them.
  void japaneseNamesTypedInReachTheFiles() {
    QVERIFY(QFile::rename(InDir("source.txt"), InDir("辞書 元.txt")));
    for (const auto& [edit, name] :
         {std::pair{"Edit1", "辞書 元.txt"}, std::pair{"Edit2", "辞書 先.txt"}}) {
      auto* line = ControlWidget<QLineEdit>("Form1", Text(edit));
      // A commit string is inserted at the cursor. The boxes start empty, so the inserted path
      // becomes the whole text.
      QInputMethodEvent commit;
      commit.setCommitString(InDir(name));
      QApplication::sendEvent(line, &commit);
    }
    ClickHandlingModals(Button("Button1"), PressOk);
    QCOMPARE(Read(InDir("辞書 先.txt")),
             QByteArray::fromStdString(DictionaryFixture::KeptWithPronunciation));
  }

  // Qt Test pairs this with the test of the same name and runs that once per row. The rows combine
  // both ways of closing the dialog with sources that give output and sources that give none,
  // "\r\n" and an empty file.
  void completionDialogClosesAndGivesBackTheMainWindow_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<QByteArray>("source");
    QTest::newRow("OK") << false << QByteArray::fromStdString(DictionaryFixture::Source);
    QTest::newRow("close box") << true << QByteArray::fromStdString(DictionaryFixture::Source);
    QTest::newRow("OK after a run that wrote nothing") << false << QByteArray("\r\n");
    QTest::newRow("close box after a run that wrote nothing") << true << QByteArray();
  }
  void completionDialogClosesAndGivesBackTheMainWindow() {
    QFETCH(bool, byCloseBox);
    QFETCH(QByteArray, source);
    QVERIFY(Write(InDir("source.txt"), source));
    SetNames(InDir("source.txt"), InDir("out.txt"));
    QRect dialogGeometry;
    const QStringList modals = ClickHandlingModals(Button("Button1"), [&](QWidget* modal) {
      dialogGeometry = modal->frameGeometry();
      // close() returns bool and PressOk() returns void; the cast gives both branches of the
      // conditional the same type.
      byCloseBox ? static_cast<void>(modal->close()) : PressOk(modal);
    });
    QCOMPARE(modals, QStringList{"Form2"});
    QCOMPARE(dialogGeometry.center(), Form1Widget()->screen()->geometry().center());
    // Holds for the rows that write nothing too: the destination is created even when no entry is
    // kept.
    QVERIFY(QFile::exists(InDir("out.txt")));
    QVERIFY(!FormWidget("Form2")->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    auto* edit = ControlWidget<QLineEdit>("Form1", "Edit2");
    // SetText() left the cursor at the end of the name, so a typed x must follow it. This shows
    // that the main window takes input again.
    QTest::keyClicks(edit, "x");
    QCOMPARE(edit->text(), InDir("out.txt") + "x");
  }

  // A run with warnings tells them in a warning box titled with the application title, before
  // the completion dialog; a source that cannot be thinned is an error, with no completion.
  void warningsComeBeforeTheCompletionDialog() {
    // The byte 0x1A ends the input, so "rest" is ignored and the output must equal that of the
    // plain fixture.
    QVERIFY(Write(InDir("source.txt"),
                  QByteArray::fromStdString(DictionaryFixture::Source + "\x1A" + "rest")));
    SetNames(InDir("source.txt"), InDir("out.txt"));
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const QStringList modals = ClickHandlingModals(Button("Button1"), [&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        Click(box->button(QMessageBox::Ok));
      } else {
        PressOk(modal);
      }
    });
    // The order counts as well as the names: the warning has to be answered before the completion
    // dialog appears.
    QCOMPARE(modals, (QStringList{"QMessageBox", "Form2"}));
    QCOMPARE(title, ApplicationTitle);
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(text.contains(Text("0x1A で入力を終えました")), qPrintable(text));
    QCOMPARE(Read(InDir("out.txt")),
             QByteArray::fromStdString(DictionaryFixture::KeptWithPronunciation));
  }

  void refusedSourceIsShownAsAFailure() {
    // Starts with the UTF-16 little-endian byte order mark. The length is given because the data
    // contains zero bytes, at which a plain C string would end: seven units of two bytes make 14.
    QVERIFY(Write(InDir("source.txt"), QByteArray("\xFF\xFE\xA0\x25w\0 \0:\0 \0x\0", 14)));
    SetNames(InDir("source.txt"), InDir("out.txt"));
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const QStringList modals = ClickHandlingModals(Button("Button1"), [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      text = box->text();
      icon = box->icon();
      Click(box->button(QMessageBox::Ok));
    });
    QCOMPARE(modals, QStringList{"QMessageBox"});
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY2(text.contains(Text("UTF-16")), qPrintable(text));
    // The source is refused before the destination is created, so a failed run leaves no empty
    // file behind.
    QVERIFY(!QFile::exists(InDir("out.txt")));
    QCOMPARE(QString::fromStdString(Form1->Panel1->Caption()), Text(Unit1Form::IdleText));
  }

  // One dialog serves both buttons: it opens on the last name and filter entry, accepts a
  // name that does not exist yet, and cancelling it leaves the box as it was.
  void fileDialogIsSharedAndRemembers() {
    QStringList filters;
    QString selectedFilter;
    QStringList modals = ClickHandlingModals(Button("Button2"), [&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      filters = dialog->nameFilters();
      selectedFilter = dialog->selectedNameFilter();
      dialog->selectNameFilter(filters.value(1));
      TypeName(dialog, InDir("source.txt"));
      PressOpen(dialog);
    });
    QCOMPARE(modals, QStringList{"QFileDialog"});
    QCOMPARE(filters, (QStringList{Text("語彙箱テキスト (*.txt)"), Text("全てのファイル (*)")}));
    QCOMPARE(selectedFilter, filters.value(0));
    QCOMPARE(QString::fromStdString(Form1->Edit1->Text()), InDir("source.txt"));

    QStringList openedOn;
    ClickHandlingModals(Button("Button4"), [&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      openedOn = dialog->selectedFiles();
      selectedFilter = dialog->selectedNameFilter();
      TypeName(dialog, Text("新しい.dic"));
      PressOpen(dialog);
    });
    QCOMPARE(openedOn, QStringList{InDir("source.txt")});
    QCOMPARE(selectedFilter, filters.value(1));
    QCOMPARE(QString::fromStdString(Form1->Edit2->Text()), InDir("新しい.dic"));

    ClickHandlingModals(Button("Button4"), [&](QWidget* modal) {
      openedOn = qobject_cast<QFileDialog*>(modal)->selectedFiles();
      qobject_cast<QFileDialog*>(modal)->reject();
    });
    QCOMPARE(openedOn, QStringList{InDir("新しい.dic")});
    QCOMPARE(QString::fromStdString(Form1->Edit2->Text()), InDir("新しい.dic"));
  }

  // A folder that lists slowly (a network share, a folder of many files): the name typed
  // while the listing is still on its way is the one chosen, not the remembered one.
  void nameTypedBeforeTheListingArrivesIsTheOneChosen() {
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("big")));
    for (int i = 0; i < 20000; ++i) {
      QVERIFY(Write(InDir("big/") + QString::number(i) + QStringLiteral(".txt"), {}));
    }
    Form1->OpenDialog1->SetFileName(InDir("big/0.txt").toStdString());
    ClickHandlingModals(Button("Button4"), [&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      TypeName(dialog, Text("新しい.dic"));
      PressOpen(dialog);
    });
    QCOMPARE(QString::fromStdString(Form1->Edit2->Text()), InDir("big/新しい.dic"));
  }

  void qtDialogsSpeakJapanese() {
    QString acceptText;
    ClickHandlingModals(Button("Button2"), [&](QWidget* modal) {
      acceptText = modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->text();
      qobject_cast<QFileDialog*>(modal)->reject();
    });
    // The caption is Qt's own, so Japanese here means that Qt's translation is in effect. "&O"
    // marks the shortcut letter.
    QCOMPARE(acceptText, Text("開く(&O)"));
  }

  void droppedFileReplacesTheName() {
    // The box is filled first to tell replacing from inserting, which is what a line edit does
    // with dropped text by default.
    Form1->Edit1->SetText("typed");
    auto* edit = ControlWidget<QLineEdit>("Form1", "Edit1");
    QMimeData data;
    // Two files are dropped, and only the first may end up in the box.
    data.setUrls(
        {QUrl::fromLocalFile(InDir("dropped one.txt")), QUrl::fromLocalFile(InDir("two.txt"))});
    QDragEnterEvent enter(edit->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(edit->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    QCOMPARE(QString::fromStdString(Form1->Edit1->Text()), InDir("dropped one.txt"));
    // A dropped name goes to the box alone; the file dialog does not take it over as its last
    // name.
    QCOMPARE(Form1->OpenDialog1->FileName(), std::string());
  }

  // A name that is no UTF-8 (here 辞書.txt in Shift_JIS), set as the program's start sets it,
  // shows a replacement character for each byte that is no UTF-8 and reaches the files as its
  // bytes; what the person types into it is text, and the rest of it keeps its bytes.
  void namesThatAreNoUtf8KeepTheirBytes() {
    const TempDirectory folder;
    const std::string source = (folder / "\x8E\xAB\x8F\x91.txt").native();
    WriteBytes(source, DictionaryFixture::Source);
    Form1->Edit1->SetText(source);
    Form1->Edit2->SetText(source);
    auto* edit1 = ControlWidget<QLineEdit>("Form1", "Edit1");
    const QString replaced = QString::fromStdString(folder.Path().native()) + "/" +
                             QString(4, QChar::ReplacementCharacter) + ".txt";
    QCOMPARE(edit1->fontMetrics().horizontalAdvance(edit1->text()),
             edit1->fontMetrics().horizontalAdvance(replaced));
    auto* edit2 = ControlWidget<QLineEdit>("Form1", "Edit2");
    edit2->setFocus();
    QTest::keyClick(edit2, Qt::Key_End);
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(edit2, Qt::Key_Backspace);
    }
    QTest::keyClicks(edit2, "-out.txt");
    // An error box, were the name lost, is closed too, so that the comparison tells it.
    const QStringList modals = ClickHandlingModals(Button("Button1"), [](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      box != nullptr ? Click(box->button(QMessageBox::Ok)) : PressOk(modal);
    });
    QCOMPARE(modals, QStringList{"Form2"});
    QCOMPARE(QByteArray::fromStdString(ReadBytes(folder / "\x8E\xAB\x8F\x91-out.txt")),
             QByteArray::fromStdString(DictionaryFixture::KeptWithPronunciation));
  }

  // A dropped file's URL carries the name's bytes, and the box takes them as they are.
  void droppedFileThatIsNoUtf8KeepsItsBytes() {
    auto* edit = ControlWidget<QLineEdit>("Form1", "Edit1");
    QMimeData data;
    data.setUrls({QUrl::fromEncoded("file:///tmp/%8E%AB%8F%91.txt")});
    QDragEnterEvent enter(edit->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(QPointF(edit->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    QCOMPARE(QByteArray::fromStdString(Form1->Edit1->Text()),
             QByteArray("/tmp/\x8E\xAB\x8F\x91.txt"));
  }

  // Qt's dialog lists no name that is no UTF-8, but opens on one, as the start or a choice
  // leaves it: confirmed, the name keeps its bytes, also in a folder whose name is no UTF-8;
  // a name typed in its place is text.
  void fileDialogKeepsTheBytesOfTheNameItOpensOn() {
    const TempDirectory folder;
    const std::string source = (folder / "\x8E\xAB\x8F\x91.txt").native();
    WriteBytes(source, DictionaryFixture::Source);
    WriteBytes(folder / "listed.txt", DictionaryFixture::Source);
    Form1->OpenDialog1->SetFileName(source);
    QStringList listed;
    ClickHandlingModals(Button("Button2"), [&listed](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      WaitUntilListed(dialog, QStringLiteral("listed.txt"));
      listed = ListedNames(dialog);
      PressOpen(dialog);
    });
    QCOMPARE(QByteArray::fromStdString(Form1->Edit1->Text()), QByteArray::fromStdString(source));
    // Qt leaves such a name out, so no name that it lists can stand for it. Were it to list
    // them with replacement characters, a name chosen there would have to be matched to
    // its entry's bytes.
    QCOMPARE(listed, QStringList{"listed.txt"});

    ClickHandlingModals(Button("Button4"), [](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      WaitUntilListed(dialog, QStringLiteral("listed.txt"));
      TypeName(dialog, Text("間引き.txt"));
      PressOpen(dialog);
    });
    QCOMPARE(QString::fromStdString(Form1->Edit2->Text()),
             QString::fromStdString((folder / "間引き.txt").native()));

    // A folder whose name is no UTF-8 Qt cannot open: the dialog opens on the one above it,
    // not on the folder it was last in.
    const TempDirectory other;
    std::filesystem::create_directory(other / "\x8E\xAB");
    const std::string inFolder = (other / "\x8E\xAB" / "a.txt").native();
    WriteBytes(inFolder, DictionaryFixture::Source);
    WriteBytes(other / "beside.txt", DictionaryFixture::Source);
    Form1->OpenDialog1->SetFileName(inFolder);
    ClickHandlingModals(Button("Button2"), OpenOnceListed(QStringLiteral("beside.txt")));
    QCOMPARE(QByteArray::fromStdString(Form1->Edit1->Text()), QByteArray::fromStdString(inFolder));
  }

  // Last: the application then owns this main form until the end.
  void mainWindowCloseBoxEndsTheProgram() {
    // Frees the form from init() first, so that only one form is named Form1. The new one belongs
    // to the application and must not be put into form1_, or it would be deleted twice.
    form1_.reset();
    vcl::Application->CreateForm(Form1);
    bool closed = false;
    // A zero timer fires only once Run() has started the event loop, so the close box is used
    // while the program is running.
    QTimer::singleShot(0, [&] { closed = FormWidget("Form1")->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    vcl::Application->Run();
    QVERIFY(closed);
    // The single-shot watchdog ends the loop after 10 seconds if closing does not. Still being
    // active proves that Run() returned because of the close and not because of the timeout.
    QVERIFY(watchdog.isActive());
  }
};

// Creates the QApplication before the test object, which the vcl::TApplication member relies on.
// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
