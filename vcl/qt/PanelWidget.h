#pragma once

#include <QWidget>

#include "vcl/ExtCtrls.h"

namespace vcl {

// A panel: an outer and an inner bevel, each one pixel wide, around a centred caption.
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

}  // namespace vcl
