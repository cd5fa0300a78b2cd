// Conversions between the layer's UTF-8 text and Qt's.
#pragma once

#include <QString>

#include "vcl/String.h"

namespace vcl {

inline QString ToQString(const String& Text) { return QString::fromStdString(Text); }
inline String FromQString(const QString& Text) { return Text.toStdString(); }

}  // namespace vcl
