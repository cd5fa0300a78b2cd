#pragma once

// The Windows API for this backend. The layer's character set names are also macros of
// <windows.h>, with the same values; declared first, the layer's enumeration stays intact.
#include "vcl/Graphics.h"
// clang-format off
#include <windows.h>
// clang-format on
