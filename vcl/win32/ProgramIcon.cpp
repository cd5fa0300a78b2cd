#include "ProgramIcon.h"

namespace vcl {

namespace {

// The name vcl_add_program_icon gives the resource.
constexpr WORD IconResource = 1;

}  // namespace

HICON ProgramIcon(int Size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IconResource),
                                       IMAGE_ICON, Size, Size, LR_DEFAULTCOLOR));
}

}  // namespace vcl
