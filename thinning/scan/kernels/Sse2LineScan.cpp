/*
 * Runs the shared line scan with the SSE2 kernel, where the compiler targets SSE2, handing the
 * caller's buffer, text and summary straight through.
 */
#include "thinning/scan/kernels/LineScans.h"

#if defined(__SSE2__)
// The flatten attribute asks for the calls in this body to be inlined where possible.
[[gnu::flatten]] ScannedLines ScanLinesSse2(char* output, std::size_t room, std::string_view text,
                                            const DictionaryFormat& format,
                                            const ThinningOptions& options,
                                            ThinningSummary& summary) {
  return line_scan::ScanLinesIn<byte_search::Sse2Kernel>(format, output, room, text, options,
                                                         summary);
}
#endif
