#pragma once

#include <cstdio>
#include <string>

// Writes UTF-8 text to standard output or standard error. A POSIX terminal, file or pipe
// gets it in the character set of the person's locale; on Windows a console gets the characters,
// and a file or pipe the text in the console's code page, so that `type` shows it.
void WriteText(std::FILE* stream, const std::string& utf8);
