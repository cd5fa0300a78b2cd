// The benchmark's generator of seeded dictionary-like text, dense or realistic, in any encoding.
#pragma once

#include <cstdint>
#include <filesystem>

#include "thinning/text/DictionaryFormat.h"

// How the generated entries look.
enum class DictionaryShape {
  // Short entries, dense with markers: lines of about 60 to 120 bytes, a third of them
  // with two or three words, ｛｝ groups in most bodies, one in six a 【発音】 line.
  Dense,
  // Closer to a real dictionary: mostly short entries, some long ones (up to about a
  // kilobyte), ASCII example text in bodies, more compound headwords.
  Realistic,
};

// Writes a dictionary-like text of at least `size` bytes to `name`, spelled in `format`'s
// encoding (kShiftJisFormat, kUtf8Format or kEucJpFormat), the same for the same seed,
// shape and format, with CR LF lines. Memory stays small whatever the size.
void GenerateDictionary(const std::filesystem::path& name, std::uint64_t size, std::uint32_t seed,
                        DictionaryShape shape, const DictionaryFormat& format = kShiftJisFormat);
