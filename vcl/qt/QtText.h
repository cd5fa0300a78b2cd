// Conversions between the layer's UTF-8 text and Qt's.
#pragma once

// The conversion between the layer's texts and Qt's.

#include <QString>

#include "vcl/String.h"

namespace vcl {

// A file name that reaches the program as bytes (an argument, a dropped file, a name the
// file dialog returns) may hold bytes that are no UTF-8, as a name from a zip made on
// Windows does. Each such byte becomes a code point of its own, U+DC80 to U+DCFF (as
// Python's surrogateescape does), which Qt draws as the replacement character, and becomes
// the same byte again on the way back; valid UTF-8 is converted as it is.
QString ToQString(const String& Text);
// Text typed by the person is UTF-8; the code points U+DC80 to U+DCFF that ToQString made,
// and that the person left as they were, are their bytes again.
String FromQString(const QString& Text);

}  // namespace vcl
