#pragma once

#include <cstdio>
#include <string>

// Writes UTF-8 text to standard output or standard error as it stands, so that scripts
// get the same bytes on every platform; a console shows it as text.
void WriteText(std::FILE* stream, const std::string& utf8);
