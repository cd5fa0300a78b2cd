/*
 * Collects the line scans this processor can run, once, in a function-local static list, and keeps
 * the one in use as an atomic function pointer that ChosenLineScan reads.
 */
#include "thinning/scan/LineScanDispatch.h"

#include <atomic>
#include <vector>

#include "thinning/scan/kernels/LineScans.h"

namespace {

std::vector<LineScanKernel> FindAvailableKernels() {
  std::vector<LineScanKernel> kernels = {{byte_search::PlainKernel::kName, ScanLinesPlain}};
#if !defined(GOIBAKO_PLAIN_SCAN)
#if defined(__SSE2__)
  kernels.push_back({byte_search::Sse2Kernel::kName, ScanLinesSse2});
#endif
#if defined(__x86_64__)
  // Asked at run time, because an x86-64 build may run on a processor without AVX2.
  if (byte_search::Avx2Kernel::Available()) {
    kernels.push_back({byte_search::Avx2Kernel::kName, ScanLinesAvx2});
  }
#endif
#endif
  return kernels;
}

std::atomic<LineScanFunction>& Chosen() {
  // The last entry is the widest because FindAvailableKernels appends in order of width.
  static std::atomic<LineScanFunction> chosen{AvailableLineScanKernels().back().Scan};
  return chosen;
}

}  // namespace

std::span<const LineScanKernel> AvailableLineScanKernels() {
  static const std::vector<LineScanKernel> kernels = FindAvailableKernels();
  return kernels;
}

LineScanFunction ChosenLineScan() { return Chosen().load(std::memory_order_relaxed); }

void UseLineScanKernel(const LineScanKernel& kernel) {
  Chosen().store(kernel.Scan, std::memory_order_relaxed);
}
