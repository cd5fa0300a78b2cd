#include "LineScans.h"

#if defined(__SSE2__)
[[gnu::flatten]] ScannedLine ScanLineSse2(char* output, std::string_view text,
                                          const DictionaryFormat& format,
                                          const ThinningOptions& options) {
  using byte_search::Sse2Kernel;
  if (&format == &kUtf8Format) {
    return line_scan::ScanLine<Sse2Kernel, kUtf8Format>(output, text, options);
  }
  return line_scan::ScanLine<Sse2Kernel, kShiftJisFormat>(output, text, options);
}
#endif
