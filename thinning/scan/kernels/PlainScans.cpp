// The scans built for the plain kernel.
#include "thinning/scan/kernels/KernelScans.h"
#include "thinning/scan/kernels/PlainKernel.h"

const ScanKernel kPlainScans = kernel_scans::ScansOf<byte_search::PlainKernel>();
