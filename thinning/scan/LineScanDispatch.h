#pragma once

#include <span>

#include "thinning/scan/LineScan.h"

// One build of the one-pass line scan.
struct LineScanKernel {
  const char* Name;
  LineScanFunction Scan;
};

// The builds of the scan that this program has and this processor can run, the plain one
// first and the widest last. A build with GOIBAKO_PLAIN_SCAN has only the plain one.
std::span<const LineScanKernel> AvailableLineScanKernels();

// The scan the runs use: the widest available one, chosen at the first call, unless
// UseLineScanKernel chose another. Safe to call from several threads.
LineScanFunction ChosenLineScan();

// Makes the runs that start from now on use `kernel`, one of AvailableLineScanKernels(), so
// that the tests can run every kernel through the same cases.
void UseLineScanKernel(const LineScanKernel& kernel);
