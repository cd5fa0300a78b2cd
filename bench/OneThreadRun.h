#pragma once

#include <filesystem>

#include "thinning/scan/Scan.h"

// Thins `source` (Shift_JIS) into the new file `destination` on the calling thread alone,
// with the scans of `kernel`, and writes it through to disk as the program does: the figure
// a machine with only that kernel and without spare cores would see.
void ThinOnOneThread(const std::filesystem::path& source, const std::filesystem::path& destination,
                     const ScanKernel& kernel);
