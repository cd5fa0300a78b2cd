#include "vcl/Dialogs.h"

#include <sstream>

namespace vcl {

TOpenDialog::TOpenDialog(TComponent* Owner, const TOpenDialogDescription& Description)
    : TComponent(Owner), description_(Description), filterIndex_(Description.FilterIndex) {}

std::vector<TFilterEntry> TOpenDialog::FilterEntries() const {
  std::vector<TFilterEntry> entries;
  std::istringstream filter(description_.Filter);
  TFilterEntry entry;
  while (std::getline(filter, entry.Description, '|') &&
         std::getline(filter, entry.Patterns, '|')) {
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace vcl
