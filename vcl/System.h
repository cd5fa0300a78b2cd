// The program's arguments, as the form layer hands them to the windows.
#pragma once

#include "vcl/String.h"

namespace vcl {

// How many arguments the program was started with, after its own name.
int ParamCount();
// The argument at `Index`, 1 for the first; empty when there is none there.
String ParamStr(int Index);

}  // namespace vcl
