/*
 * Instantiates the one-pass line scan for the eight-byte plain kernel, with flatten inlining the
 * kernel's small mask functions into the scan that uses them.
 */
#include "thinning/scan/kernels/LineScans.h"

[[gnu::flatten]] ScannedLines ScanLinesPlain(char* output, std::size_t room, std::string_view text,
                                             const DictionaryFormat& format,
                                             const ThinningOptions& options,
                                             ThinningSummary& summary) {
  return line_scan::ScanLinesIn<byte_search::PlainKernel>(format, output, room, text, options,
                                                          summary);
}
