// The scans built for the NEON kernel.
#include "thinning/scan/kernels/KernelScans.h"
#include "thinning/scan/kernels/NeonKernel.h"

#if defined(__aarch64__)
const ScanKernel kNeonScans = kernel_scans::ScansOf<byte_search::NeonKernel>();
#endif
