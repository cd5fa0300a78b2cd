#include "vcl/FileName.h"

namespace vcl {

// The file system takes the UTF-8 bytes as they are, as the window system does; a name
// may hold double quotes.
std::filesystem::path FileNameFromText(const String& Text) { return std::filesystem::path(Text); }

}  // namespace vcl
