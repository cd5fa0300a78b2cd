#pragma once

#include <string>

namespace vcl {

// Text throughout the layer: UTF-8 in a std::string. Captions, edit texts and messages use it
// as they stand; file names are made from it by FileNameFromText. A file name that came as
// bytes (an argument, a dropped file, the file dialog's choice) keeps those that are no
// UTF-8 as they are; a backend shows them its own way.
using String = std::string;

}  // namespace vcl
