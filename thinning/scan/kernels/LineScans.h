#pragma once

#include "thinning/scan/LineScan.h"

// The one-pass line scan compiled for each kernel; each works for both formats. The SSE2
// one exists on x86-64, the AVX2 one too but may run only where its kernel is Available().
ScannedLines ScanLinesPlain(char* output, std::size_t room, std::string_view text,
                            const DictionaryFormat& format, const ThinningOptions& options,
                            ThinningSummary& summary);
#if defined(__SSE2__)
ScannedLines ScanLinesSse2(char* output, std::size_t room, std::string_view text,
                           const DictionaryFormat& format, const ThinningOptions& options,
                           ThinningSummary& summary);
#endif
#if defined(__x86_64__)
ScannedLines ScanLinesAvx2(char* output, std::size_t room, std::string_view text,
                           const DictionaryFormat& format, const ThinningOptions& options,
                           ThinningSummary& summary);
#endif
