#pragma once

#include "LineScan.h"

// The one-pass line scan compiled for each kernel; each works for both formats. The SSE2
// one exists on x86-64, the AVX2 one too but may run only where its kernel is Available().
ScannedLine ScanLinePlain(char* output, std::string_view text, const DictionaryFormat& format,
                          const ThinningOptions& options);
#if defined(__SSE2__)
ScannedLine ScanLineSse2(char* output, std::string_view text, const DictionaryFormat& format,
                         const ThinningOptions& options);
#endif
#if defined(__x86_64__)
ScannedLine ScanLineAvx2(char* output, std::string_view text, const DictionaryFormat& format,
                         const ThinningOptions& options);
#endif
