#pragma once

#include <QAccessibleWidget>
#include <QWidget>

#include "vcl/ExtCtrls.h"

namespace vcl {

// A panel: an outer and an inner bevel, each one pixel wide, around a centred caption,
// which screen readers take as a status text; a new caption is announced.
class PanelWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)

 public:
  PanelWidget(const QString& Caption, TBevelCut Outer, TBevelCut Inner);
  QString text() const { return caption_; }
  void setText(const QString& Caption);

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QString caption_;
  TBevelCut outer_;
  TBevelCut inner_;
};

// What screen readers see of a panel: a status bar named by its caption.
class PanelAccessible : public QAccessibleWidget {
 public:
  explicit PanelAccessible(PanelWidget* Panel);
  QString text(QAccessible::Text Kind) const override;
  // The interface Qt asks for a panel (installed with QAccessible::installFactory).
  static QAccessibleInterface* For(const QString& ClassName, QObject* Object);
};

}  // namespace vcl
