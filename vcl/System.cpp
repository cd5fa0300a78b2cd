/*
 * Reads the program's arguments from the backend afresh on every call.
 */
#include "vcl/System.h"

#include "vcl/Forms.h"
#include "vcl/Native.h"

namespace vcl {

int ParamCount() { return static_cast<int>(Application->Native().Arguments().size()); }

String ParamStr(int Index) {
  const std::vector<String> arguments = Application->Native().Arguments();
  // With two arguments, index 2 gives arguments[1], while 0, 3 or a negative index gives an empty
  // string.
  return Index >= 1 && Index <= static_cast<int>(arguments.size())
             ? arguments[static_cast<std::size_t>(Index - 1)]
             : String();
}

}  // namespace vcl
