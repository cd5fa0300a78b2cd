#include <QApplication>
#include <QFileDialog>

#include "QtText.h"
#include "vcl/Dialogs.h"

namespace vcl {

namespace {

// "*.txt;*.log" becomes "Text (*.txt *.log)"; "*.*" means every file, so it becomes "*".
QString NameFilter(const TFilterEntry& Entry) {
  QStringList patterns = ToQString(Entry.Patterns).split(u';', Qt::SkipEmptyParts);
  patterns.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
  return QStringLiteral("%1 (%2)").arg(ToQString(Entry.Description), patterns.join(u' '));
}

}  // namespace

bool TOpenDialog::Execute() {
  QFileDialog dialog(QApplication::activeWindow());
  // Qt's own dialog, because some desktops' dialogs refuse a name that does not exist yet
  // when they are asked to open a file.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const TFilterEntry& entry : FilterEntries()) {
    filters.append(NameFilter(entry));
  }
  dialog.setNameFilters(filters);
  if (filterIndex_ >= 1 && filterIndex_ <= filters.size()) {
    dialog.selectNameFilter(filters.at(filterIndex_ - 1));
  }
  if (!fileName_.empty()) {
    dialog.selectFile(ToQString(fileName_));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  fileName_ = FromQString(dialog.selectedFiles().constFirst());
  filterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return true;
}

}  // namespace vcl
