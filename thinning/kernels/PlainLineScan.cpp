#include "LineScans.h"

[[gnu::flatten]] ScannedLine ScanLinePlain(char* output, std::string_view text,
                                           const DictionaryFormat& format,
                                           const ThinningOptions& options) {
  using byte_search::PlainKernel;
  if (&format == &kUtf8Format) {
    return line_scan::ScanLine<PlainKernel, kUtf8Format>(output, text, options);
  }
  return line_scan::ScanLine<PlainKernel, kShiftJisFormat>(output, text, options);
}
