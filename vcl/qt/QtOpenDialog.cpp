#include "vcl/qt/QtOpenDialog.h"

#include <QApplication>
#include <QByteArrayView>
#include <QFileDialog>
#include <filesystem>

#include "vcl/qt/QtText.h"

namespace vcl {

namespace {

// "*.txt;*.log" becomes "Text (*.txt *.log)"; "*.*" means every file, so it becomes "*".
QString NameFilter(const TFilterEntry& Entry) {
  QStringList patterns = ToQString(Entry.Patterns).split(u';', Qt::SkipEmptyParts);
  patterns.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
  return QStringLiteral("%1 (%2)").arg(ToQString(Entry.Description), patterns.join(u' '));
}

// Qt opens no folder whose name is no UTF-8 (it would show the working folder instead, and
// return a name there): the dialog opens on the nearest folder above the name that it can
// open, with the rest of the name, bytes and all, in its name box.
void SelectName(QFileDialog& Dialog, const String& Name) {
  const std::filesystem::path name(Name);
  std::filesystem::path folder = name.parent_path();
  while (!QByteArrayView(folder.native()).isValidUtf8()) {
    folder = folder.parent_path();
  }
  if (folder == name.parent_path()) {
    Dialog.selectFile(ToQString(Name));
    return;
  }
  Dialog.setDirectory(ToQString(folder.native()));
  Dialog.selectFile(ToQString(name.lexically_relative(folder).native()));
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
    SelectName(dialog, Request.FileName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return TOpenDialogChoice{
      .FileName = FromQString(dialog.selectedFiles().constFirst()),
      .FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace vcl
