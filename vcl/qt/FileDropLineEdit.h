#pragma once

#include <QLineEdit>

namespace vcl {

// A line edit that takes a dropped file's local path as its whole text; other drops it
// handles as any line edit does.
class FileDropLineEdit : public QLineEdit {
 protected:
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;
};

}  // namespace vcl
