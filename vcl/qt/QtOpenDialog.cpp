#include "vcl/qt/QtOpenDialog.h"

#include <QApplication>
#include <QFileDialog>

#include "vcl/qt/QtText.h"

namespace vcl {

namespace {

// "*.txt;*.log" becomes "Text (*.txt *.log)"; "*.*" means every file, so it becomes "*".
QString NameFilter(const TFilterEntry& Entry) {
  QStringList patterns = ToQString(Entry.Patterns).split(u';', Qt::SkipEmptyParts);
  patterns.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
  return QStringLiteral("%1 (%2)").arg(ToQString(Entry.Description), patterns.join(u' '));
}

}  // namespace

// Qt's dialog has no read-only check box to hide.
std::optional<TOpenDialogChoice> ExecuteQtOpenDialog(const TOpenDialogRequest& Request) {
  QFileDialog dialog(QApplication::activeWindow());
  // Qt's own dialog, because some desktops' dialogs refuse a name that does not exist yet
  // when they are asked to open a file.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const TFilterEntry& entry : Request.Filter) {
    filters.append(NameFilter(entry));
  }
  dialog.setNameFilters(filters);
  if (Request.FilterIndex >= 1 && Request.FilterIndex <= filters.size()) {
    dialog.selectNameFilter(filters.at(Request.FilterIndex - 1));
  }
  if (!Request.FileName.empty()) {
    dialog.selectFile(ToQString(Request.FileName));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return TOpenDialogChoice{
      .FileName = FromQString(dialog.selectedFiles().constFirst()),
      .FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace vcl
