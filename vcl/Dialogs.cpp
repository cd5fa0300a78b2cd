/*
 * Runs the native open-file dialog and carries the name and filter choice from one execution to
 * the next; a cancelled dialog leaves both as they were.
 */
#include "vcl/Dialogs.h"

#include <sstream>

#include "vcl/Forms.h"
#include "vcl/Native.h"

namespace vcl {

TOpenDialog::TOpenDialog(TComponent* Owner, const TOpenDialogDescription& Description)
    : TComponent(Owner), description_(Description), filterIndex_(Description.FilterIndex) {}

bool TOpenDialog::Execute() {
  const std::optional<TOpenDialogChoice> choice = Application->Native().ExecuteOpenDialog(
      {.Filter = FilterEntries(),
       .FileName = fileName_,
       .FilterIndex = filterIndex_,
       .HideReadOnly = description_.Options.contains(ofHideReadOnly)});
  if (!choice.has_value()) {
    return false;
  }
  fileName_ = choice->FileName;
  filterIndex_ = choice->FilterIndex;
  return true;
}

std::vector<TFilterEntry> TOpenDialog::FilterEntries() const {
  std::vector<TFilterEntry> entries;
  std::istringstream filter(description_.Filter);
  TFilterEntry entry;
  // Fields are read in pairs: "Text|*.txt|All|*.*" gives two entries, while a last description
  // with no patterns after it ends the loop and is dropped.
  while (std::getline(filter, entry.Description, '|') &&
         std::getline(filter, entry.Patterns, '|')) {
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace vcl
