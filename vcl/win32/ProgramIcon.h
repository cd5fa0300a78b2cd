#pragma once

#include "WindowsApi.h"

namespace vcl {

// The program's icon resource at `Size` pixels square; none when the program carries none.
HICON ProgramIcon(int Size);

}  // namespace vcl
