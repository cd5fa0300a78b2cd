#include "vcl/win32/WindowClass.h"

namespace vcl {

namespace {

// The name vcl_add_program_icon gives the icon resource.
constexpr WORD IconResource = 1;

// The program's icon at `Size` pixels square; none when the program carries none.
HICON ProgramIcon(int Size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IconResource),
                                       IMAGE_ICON, Size, Size, LR_DEFAULTCOLOR));
}

}  // namespace

ATOM RegisterWindowClass(const wchar_t* Name, WNDPROC Procedure, HBRUSH Background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = ProgramIcon(32);
  windowClass.hIconSm = ProgramIcon(16);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = Background;
  windowClass.lpszClassName = Name;
  return RegisterClassExW(&windowClass);
}

}  // namespace vcl
