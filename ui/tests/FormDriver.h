#pragma once

// Finds the real windows' widgets by the names of their components and deals with the modal
// windows that a click opens, the way a person would.

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

inline QWidget* FormWidget(const QString& FormName) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == FormName) {
      return widget;
    }
  }
  return nullptr;
}

template <class TWidget>
TWidget* ControlWidget(const QString& FormName, const QString& ControlName) {
  QWidget* form = FormWidget(FormName);
  return form == nullptr ? nullptr : form->findChild<TWidget*>(ControlName);
}

// While it lives, hands every modal window that opens to `Handle`, which must close it. The
// handler runs only from the nested message loop of that window, so a poll with a repeating
// timer is the reliable way to reach it. A modal window that its handler left open (a check
// in it failed, or the window would not close) is closed after a few seconds and the test
// fails, so that the program goes on to its next test instead of waiting on it for ever.
class ModalHandler {
 public:
  explicit ModalHandler(std::function<void(QWidget*)> Handle) : handle_(std::move(Handle)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) {
        handled_ = nullptr;
      } else if (modal != handled_) {
        handled_ = modal;
        handledAt_.start();
        Seen.append(Name(modal));
        handle_(modal);
      } else if (handledAt_.hasExpired(kCloseWithin)) {
        const QByteArray name = Name(modal).toUtf8();
        modal->close();
        if (!QTest::currentTestFailed()) {
          QTest::qFail(("the handler left " + name + " open").constData(), __FILE__, __LINE__);
        }
      }
    });
    timer_.start(10);
  }

  // The object name (or, for Qt's own dialogs, the class name) of each modal window handled.
  QStringList Seen;

 private:
  static constexpr qint64 kCloseWithin = 5000;
  static QString Name(const QWidget* Modal) {
    return Modal->objectName().isEmpty() ? QString::fromUtf8(Modal->metaObject()->className())
                                         : Modal->objectName();
  }
  std::function<void(QWidget*)> handle_;
  QPointer<QWidget> handled_;
  QElapsedTimer handledAt_;
  QTimer timer_;
};

inline void Click(QWidget* Widget) {
  QVERIFY(Widget != nullptr);
  QTest::mouseClick(Widget, Qt::LeftButton);
}

// Clicks a check box where a person would, on its caption.
inline void ClickText(QWidget* Widget) {
  QVERIFY(Widget != nullptr);
  QTest::mouseClick(Widget, Qt::LeftButton, Qt::NoModifier, QPoint(24, Widget->height() / 2));
}
