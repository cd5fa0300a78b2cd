// The kernels this build has, and the one every scan uses.
#include <atomic>
#include <vector>

#include "thinning/scan/Scan.h"
#include "thinning/scan/kernels/Avx2Kernel.h"
#include "thinning/scan/kernels/KernelScans.h"

namespace {

std::vector<ScanKernel> FindAvailableKernels() {
  // The order matters: Chosen() takes the last entry as the default, and the plain kernel keeps
  // the list from ever being empty.
  std::vector<ScanKernel> kernels = {kPlainScans};
#if !defined(GOIBAKO_PLAIN_SCAN)
#if defined(__SSE2__)
  kernels.push_back(kSse2Scans);
#endif
#if defined(__x86_64__)
  if (byte_search::Avx2Kernel::Available()) kernels.push_back(kAvx2Scans);
#endif
#if defined(__aarch64__)
  kernels.push_back(kNeonScans);
#endif
#endif
  return kernels;
}

std::atomic<const ScanKernel*>& Chosen() {
  // Calling AvailableScanKernels() here builds the list before its last element's address is
  // taken.
  static std::atomic<const ScanKernel*> chosen{&AvailableScanKernels().back()};
  return chosen;
}

}  // namespace

std::span<const ScanKernel> AvailableScanKernels() {
  // Built once and never changed, so pointers to its elements stay valid.
  static const std::vector<ScanKernel> kernels = FindAvailableKernels();
  return kernels;
}

const ScanKernel* FindScanKernel(std::string_view name) {
  for (const ScanKernel& kernel : AvailableScanKernels()) {
    if (kernel.Name == name) return &kernel;
  }
  return nullptr;
}

// Relaxed order is enough, as the listed kernels are complete before Chosen() first returns.
const ScanKernel& ChosenScanKernel() { return *Chosen().load(std::memory_order_relaxed); }

// Keeps the address, not a copy, so a temporary kernel would dangle.
void UseScanKernel(const ScanKernel& kernel) { Chosen().store(&kernel, std::memory_order_relaxed); }
