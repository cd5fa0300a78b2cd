#include "vcl/qt/FileDropLineEdit.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "vcl/qt/QtText.h"

namespace vcl {

namespace {

bool CarriesLocalFile(const QMimeData* Data) {
  // Only the first URL counts: a web link ahead of a file makes it an ordinary drop.
  return Data->hasUrls() && Data->urls().constFirst().isLocalFile();
}

// The dropped file's name as its bytes: the URL carries them percent-encoded, and its local
// file would decode them as UTF-8, losing those that are not. A host in the URL comes first
// as Qt puts it there.
String LocalFileName(const QUrl& Url) {
  QUrl host = Url;
  host.setPath(QString());
  return FromQString(host.toLocalFile()) +
         QByteArray::fromPercentEncoding(Url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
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
    setText(ToQString(LocalFileName(Event->mimeData()->urls().constFirst())));
    Event->acceptProposedAction();
  } else {
    QLineEdit::dropEvent(Event);
  }
}

}  // namespace vcl
