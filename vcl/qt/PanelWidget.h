#pragma once

#include <QWidget>

#include "vcl/ExtCtrls.h"

namespace vcl {

// A panel: an outer and an inner bevel, each one pixel wide, around a centred caption.
class PanelWidget : public QWidget {
 public:
  PanelWidget(const QString& Caption, TBevelCut Outer, TBevelCut Inner);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& Caption);

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QString caption_;
  TBevelCut outer_;
  TBevelCut inner_;
};

}  // namespace vcl
