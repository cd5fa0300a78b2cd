#pragma once

#include <cstdint>
#include <filesystem>

// How the generated entries look.
enum class DictionaryShape {
  // Short entries, dense with markers: lines of about 60 to 120 bytes, a third of them
  // with two or three words, ｛｝ groups in most bodies, one in six a 【発音】 line.
  Dense,
  // Closer to a real dictionary: mostly short entries, some long ones (up to about a
  // kilobyte), ASCII example text in bodies, more compound headwords.
  Realistic,
};

// Writes a dictionary-like Shift_JIS text of at least `size` bytes to `name`, the same
// for the same seed and shape, with CR LF lines. Memory stays small whatever the size.
void GenerateDictionary(const std::filesystem::path& name, std::uint64_t size, std::uint32_t seed,
                        DictionaryShape shape);
