#pragma once

#include <cstddef>
#include <filesystem>

#include "thinning/scan/Scan.h"
#include "thinning/text/DictionaryFormat.h"

// Thins `source` into the new file `destination` on the calling thread alone, with the
// scans of `kernel`, and writes it through to disk as the program does: the figure a
// machine with only that kernel and without spare cores would see.
void ThinOnOneThread(const std::filesystem::path& source, const std::filesystem::path& destination,
                     const ScanKernel& kernel, const DictionaryFormat& format);

// Thins `source` with the threaded run on `workers` threads, its output thrown away: how
// far more threads take the run, with no disk in the way.
void ThinIntoNothing(const std::filesystem::path& source, std::size_t workers,
                     const DictionaryFormat& format);
