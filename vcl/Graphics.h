// The form layer's fonts as form descriptions give them.
#pragma once

#include "vcl/String.h"

namespace vcl {

enum TFontCharset : unsigned char { DEFAULT_CHARSET = 1, SHIFTJIS_CHARSET = 128 };

// A font as a form description gives it. A negative Height is the character height in pixels
// at 96 pixels per inch, without the internal leading.
struct TFont {
  String Name;
  TFontCharset Charset = DEFAULT_CHARSET;
  int Height = -12;
};

}  // namespace vcl
