// The scans built for the AVX2 kernel.
#include "thinning/scan/kernels/Avx2Kernel.h"
#include "thinning/scan/kernels/KernelScans.h"

#if defined(__x86_64__)
using byte_search::Avx2Kernel;

namespace {
namespace avx2 {

// Compiled for AVX2 each, every call inlined into them, so that only these functions hold
// AVX2 instructions and nothing shared with the rest of the program does.
[[gnu::flatten]] GOIBAKO_AVX2_TARGET ScannedLines ScanLines(char* output, std::size_t room,
                                                            std::string_view text,
                                                            const DictionaryFormat& format,
                                                            const ThinningOptions& options,
                                                            ThinningSummary& summary) {
  return line_scan::ScanLinesIn<Avx2Kernel>(format, output, room, text, options, summary);
}
[[gnu::flatten]] GOIBAKO_AVX2_TARGET std::size_t FindEither(const char* data, std::size_t size,
                                                            char a, char b) {
  // Called through the table, `a` and `b` are not constants here, so Avx2Kernel::Either makes its
  // two comparisons instead of the table lookup.
  return byte_search::FindEither<Avx2Kernel>(data, size, a, b);
}
[[gnu::flatten]] GOIBAKO_AVX2_TARGET std::size_t FindPair(const char* data, std::size_t size,
                                                          BytePair a, BytePair b) {
  return byte_search::FindPair<Avx2Kernel>(data, size, a, b);
}
[[gnu::flatten]] GOIBAKO_AVX2_TARGET std::size_t CopyUntilPair(char* output, const char* data,
                                                               std::size_t size, BytePair a,
                                                               BytePair b) {
  return byte_search::CopyUntilPair<Avx2Kernel>(output, data, size, a, b);
}

}  // namespace avx2
}  // namespace

// Holds only constant addresses, so reading or copying the table runs no AVX2 instruction; only a
// call through it does.
const ScanKernel kAvx2Scans{Avx2Kernel::kName, avx2::ScanLines, avx2::FindEither, avx2::FindPair,
                            avx2::CopyUntilPair};
#endif
