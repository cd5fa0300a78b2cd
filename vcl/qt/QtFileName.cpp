/*
 * Encodes a text as the file system's bytes, quotes and spaces included.
 */
#include <QFile>

#include "QtText.h"
#include "vcl/FileName.h"

namespace vcl {

std::filesystem::path FileNameFromText(const String& Text) {
  return std::filesystem::path(QFile::encodeName(ToQString(Text)).toStdString());
}

}  // namespace vcl
