#include "vcl/win32/Win32OpenDialog.h"

#include "vcl/win32/WindowsApi.h"

#include <commdlg.h>

#include <array>

#include "widetext/WideText.h"

namespace vcl {

std::optional<TOpenDialogChoice> ExecuteWin32OpenDialog(const TOpenDialogRequest& Request) {
  // Entries "description\0patterns\0", the list ended by one more NUL.
  std::wstring filter;
  for (const TFilterEntry& entry : Request.Filter) {
    filter += ToWide(entry.Description) + L'\0' + ToWide(entry.Patterns) + L'\0';
  }
  filter += L'\0';
  std::array<wchar_t, MAX_PATH> file{};
  ToWide(Request.FileName).copy(file.data(), file.size() - 1);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(Request.FilterIndex);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  // Without OFN_FILEMUSTEXIST, so that a file to be written can be named too.
  dialog.Flags = OFN_EXPLORER;
  if (Request.HideReadOnly) {
    dialog.Flags |= OFN_HIDEREADONLY;
  }
  if (GetOpenFileNameW(&dialog) == FALSE) {
    return std::nullopt;
  }
  return TOpenDialogChoice{.FileName = FromWide(file.data()),
                           .FilterIndex = static_cast<int>(dialog.nFilterIndex)};
}

}  // namespace vcl
