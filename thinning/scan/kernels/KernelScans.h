// The scans of each kernel, built from the one-pass scan and the searches.
#pragma once

#include <cstddef>
#include <string_view>

#include "thinning/scan/ByteSearch.h"
#include "thinning/scan/LineScan.h"
#include "thinning/scan/Scan.h"

// The scans built for each kernel. The SSE2 ones exist on x86-64 and the NEON ones on
// arm64, whose every processor has them; the AVX2 ones exist on x86-64 too but may run
// only where their kernel is Available().
extern const ScanKernel kPlainScans;
#if defined(__SSE2__)
extern const ScanKernel kSse2Scans;
#endif
#if defined(__x86_64__)
extern const ScanKernel kAvx2Scans;
#endif
#if defined(__aarch64__)
extern const ScanKernel kNeonScans;
#endif

namespace kernel_scans {

// The scans of a kernel whose instructions every processor of the build has, each call
// inlined into them, so that the kernel's masks are built where they are used.
template <class Kernel>
[[gnu::flatten]] ScannedLines ScanLines(char* output, std::size_t room, std::string_view text,
                                        const DictionaryFormat& format,
                                        const ThinningOptions& options, ThinningSummary& summary) {
  return line_scan::ScanLinesIn<Kernel>(format, output, room, text, options, summary);
}
template <class Kernel>
[[gnu::flatten]] std::size_t FindEither(const char* data, std::size_t size, char a, char b) {
  return byte_search::FindEither<Kernel>(data, size, a, b);
}
template <class Kernel>
[[gnu::flatten]] std::size_t FindPair(const char* data, std::size_t size, BytePair a, BytePair b) {
  return byte_search::FindPair<Kernel>(data, size, a, b);
}
template <class Kernel>
[[gnu::flatten]] std::size_t CopyUntilPair(char* output, const char* data, std::size_t size,
                                           BytePair a, BytePair b) {
  return byte_search::CopyUntilPair<Kernel>(output, data, size, a, b);
}

template <class Kernel>
constexpr ScanKernel ScansOf() {
  return {Kernel::kName, ScanLines<Kernel>, FindEither<Kernel>, FindPair<Kernel>,
          CopyUntilPair<Kernel>};
}

}  // namespace kernel_scans
