#include "WindowsApi.h"

#include <commdlg.h>

#include <array>

#include "WideText.h"
#include "vcl/Dialogs.h"

namespace vcl {

bool TOpenDialog::Execute() {
  // Entries "description\0patterns\0", the list ended by one more NUL.
  std::wstring filter;
  for (const TFilterEntry& entry : FilterEntries()) {
    filter += ToWide(entry.Description) + L'\0' + ToWide(entry.Patterns) + L'\0';
  }
  filter += L'\0';
  std::array<wchar_t, MAX_PATH> file{};
  ToWide(fileName_).copy(file.data(), file.size() - 1);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(filterIndex_);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  // Without OFN_FILEMUSTEXIST, so that a file to be written can be named too.
  dialog.Flags = OFN_EXPLORER;
  if (description_.Options.contains(ofHideReadOnly)) {
    dialog.Flags |= OFN_HIDEREADONLY;
  }
  if (GetOpenFileNameW(&dialog) == FALSE) {
    return false;
  }
  fileName_ = FromWide(file.data());
  filterIndex_ = static_cast<int>(dialog.nFilterIndex);
  return true;
}

}  // namespace vcl
