#include "vcl/FileName.h"

namespace vcl {

// The file system takes the bytes as they are, as the window system does: UTF-8, and those
// of a name that came as bytes that are no UTF-8. A name may hold double quotes.
std::filesystem::path FileNameFromText(const String& Text) { return std::filesystem::path(Text); }

}  // namespace vcl
