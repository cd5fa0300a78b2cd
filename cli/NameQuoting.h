// File names and other texts of the command line as its messages show them, quoted for the shell
// where a terminal could be driven by them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Reads the character at the start of a text of the command line: appends its UTF-8 form
// to `utf8` and returns its length, 0 when the bytes there are no whole character.
using CharacterDecoder = std::size_t (*)(std::string_view text, std::string& utf8);

// The character set of the command line's texts, as its decoder. They are UTF-8 unless the
// program's start sets the person's set here.
void SetCommandLineDecoder(CharacterDecoder decoder);

// `text`, a text of the command line, in UTF-8 as it stands when it is plain text, Japanese
// and spaces included; when it holds control characters or bytes that are no characters of
// its set, quoted for the shell the way the core utilities do ('a'$'\033''b'), so that a
// name cannot drive the terminal and can be pasted back into a command.
std::string QuotedForTerminal(std::string_view text);

// `text` quoted once: in '...' when it is plain, as QuotedForTerminal quotes it otherwise.
std::string QuotedOnce(std::string_view text);

// How the command line's messages show a file name.
std::string NameInMessages(const std::filesystem::path& name);
