#pragma once

#include <cstddef>
#include <filesystem>

// The name of a destination's new file, in the same folder: hidden, recognisably this
// program's leftover (the destination's name and a marker in it, no extension a dictionary
// has) and at most `limit` units long, the file system's limit for a name, however long
// the destination's own name is; on Windows also at most `limit` bytes in UTF-8, as wine's
// Unix file systems count a name. `random` tells apart the new files of several runs.
std::filesystem::path ReplacementName(const std::filesystem::path& destination, std::size_t limit,
                                      unsigned random);
