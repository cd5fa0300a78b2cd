/*
 * Scans lines with Sse2Kernel, where the target has SSE2.
 */
#include "LineScans.h"

#if defined(__SSE2__)
// With flatten, the calls in this body are inlined where possible, so that the kernel's short
// steps do not each cost a call.
[[gnu::flatten]] ScannedLines ScanLinesSse2(char* output, std::size_t room, std::string_view text,
                                            const DictionaryFormat& format,
                                            const ThinningOptions& options,
                                            ThinningSummary& summary) {
  using byte_search::Sse2Kernel;
  if (&format == &kUtf8Format) {
    return line_scan::ScanLines<Sse2Kernel, kUtf8Format>(output, room, text, options, summary);
  }
  return line_scan::ScanLines<Sse2Kernel, kShiftJisFormat>(output, room, text, options, summary);
}
#endif
