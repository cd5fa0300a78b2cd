#include "vcl/qt/FileDropLineEdit.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace vcl {

namespace {

bool CarriesLocalFile(const QMimeData* Data) {
  return Data->hasUrls() && Data->urls().constFirst().isLocalFile();
}

}  // namespace

void FileDropLineEdit::dragEnterEvent(QDragEnterEvent* Event) {
  if (CarriesLocalFile(Event->mimeData())) {
    Event->acceptProposedAction();
  } else {
    QLineEdit::dragEnterEvent(Event);
  }
}

void FileDropLineEdit::dragMoveEvent(QDragMoveEvent* Event) {
  if (CarriesLocalFile(Event->mimeData())) {
    Event->acceptProposedAction();
  } else {
    QLineEdit::dragMoveEvent(Event);
  }
}

void FileDropLineEdit::dropEvent(QDropEvent* Event) {
  if (CarriesLocalFile(Event->mimeData())) {
    setText(Event->mimeData()->urls().constFirst().toLocalFile());
    Event->acceptProposedAction();
  } else {
    QLineEdit::dropEvent(Event);
  }
}

}  // namespace vcl
