#include "vcl/FileName.h"
#include "widetext/WideText.h"

namespace vcl {

// Windows' file names are UTF-16: the wide calls reach every name, whatever the code page.
std::filesystem::path FileNameFromText(const String& Text) {
  return std::filesystem::path(ToWide(Text));
}

}  // namespace vcl
