/*
 * Scans lines with PlainKernel, turning the format given at run time into a template argument.
 */
#include "LineScans.h"

[[gnu::flatten]] ScannedLines ScanLinesPlain(char* output, std::size_t room, std::string_view text,
                                             const DictionaryFormat& format,
                                             const ThinningOptions& options,
                                             ThinningSummary& summary) {
  using byte_search::PlainKernel;
  // Goes by address, not content: a copy of kUtf8Format would take the Shift_JIS scan below.
  if (&format == &kUtf8Format) {
    return line_scan::ScanLines<PlainKernel, kUtf8Format>(output, room, text, options, summary);
  }
  return line_scan::ScanLines<PlainKernel, kShiftJisFormat>(output, room, text, options, summary);
}
