#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// `text` as it stands when it is plain UTF-8 text, Japanese and spaces included; when it
// holds control characters or bytes that are not UTF-8, quoted for the shell the way the
// core utilities do ('a'$'\033''b'), so that a name cannot drive the terminal and can be
// pasted back into a command.
std::string QuotedForTerminal(std::string_view text);

// How the command line's messages show a file name.
std::string NameInMessages(const std::filesystem::path& name);
