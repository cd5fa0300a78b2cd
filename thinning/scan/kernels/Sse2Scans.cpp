// The scans built for the SSE2 kernel.
#include "thinning/scan/kernels/KernelScans.h"
#include "thinning/scan/kernels/Sse2Kernel.h"

#if defined(__SSE2__)
const ScanKernel kSse2Scans = kernel_scans::ScansOf<byte_search::Sse2Kernel>();
#endif
