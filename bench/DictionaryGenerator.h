#pragma once

#include <cstdint>
#include <filesystem>

// Writes a dictionary-like Shift_JIS text of at least `size` bytes to `name`, the same
// for the same seed: CR LF lines of about 60 to 120 bytes with one- to three-word
// headwords, tags, ｛｝ groups and 【発音】 lines. Memory stays small whatever the size.
void GenerateDictionary(const std::filesystem::path& name, std::uint64_t size, std::uint32_t seed);
