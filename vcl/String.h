#pragma once

#include <string>

namespace vcl {

// Text throughout the layer: UTF-8 in a std::string. Captions, edit texts and messages use it
// as they stand; file names are made from it by FileNameFromText.
using String = std::string;

}  // namespace vcl
