#pragma once

// Finds the real windows' widgets by the names of their components and deals with the modal
// windows that a click opens, the way a person would.

#include <QApplication>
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
// timer is the reliable way to reach it.
class ModalHandler {
 public:
  explicit ModalHandler(std::function<void(QWidget*)> Handle) : handle_(std::move(Handle)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal != handled_ && modal->isVisible()) {
        handled_ = modal;
        Seen.append(modal->objectName().isEmpty()
                        ? QString::fromUtf8(modal->metaObject()->className())
                        : modal->objectName());
        handle_(modal);
      } else if (modal == nullptr) {
        handled_ = nullptr;
      }
    });
    timer_.start(10);
  }

  // The object name (or, for Qt's own dialogs, the class name) of each modal window handled.
  QStringList Seen;

 private:
  std::function<void(QWidget*)> handle_;
  QWidget* handled_ = nullptr;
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
