#include "thinning/scan/kernels/LineScans.h"

#if defined(__x86_64__)
// Compiled for AVX2 as a whole, the scan inlined into it, so that only this function
// holds AVX2 instructions and nothing shared with the rest of the program does.
[[gnu::flatten]] GOIBAKO_AVX2_TARGET ScannedLines ScanLinesAvx2(char* output, std::size_t room,
                                                                std::string_view text,
                                                                const DictionaryFormat& format,
                                                                const ThinningOptions& options,
                                                                ThinningSummary& summary) {
  return line_scan::ScanLinesIn<byte_search::Avx2Kernel>(format, output, room, text, options,
                                                         summary);
}
#endif
