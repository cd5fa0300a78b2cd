#include <string_view>

#include "vcl/FileName.h"
#include "widetext/WideText.h"

namespace vcl {

// Windows' file names are UTF-16: the wide calls reach every name, whatever the code page.
// Explorer's 「パスのコピー」 puts the name in double quotes, which no Windows file name can
// hold: one pair of them, with the spaces around it, is taken off.
std::filesystem::path FileNameFromText(const String& Text) {
  std::string_view name = Text;
  const std::size_t first = name.find_first_not_of(' ');
  const std::size_t last = name.find_last_not_of(' ');
  if (first != std::string_view::npos && last > first && name[first] == '"' && name[last] == '"') {
    name = name.substr(first + 1, last - first - 1);
  }
  return std::filesystem::path(ToWide(String(name)));
}

}  // namespace vcl
