#pragma once

#include <filesystem>

// Thins `source` (Shift_JIS) into the new file `destination` on the calling thread alone,
// with the SSE2 scan that every x86-64 processor has, and writes it through to disk as the
// program does: the figure a machine without AVX2 and without spare cores would see.
void ThinOnOneThreadWithSse2(const std::filesystem::path& source,
                             const std::filesystem::path& destination);
