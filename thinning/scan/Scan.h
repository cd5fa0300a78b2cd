// thinning/scan/, the byte scans; may include ThinningOptions.h and ThinningSummary.h of
// thinning/, thinning/encoding/ and what they may.
// The scans of every kernel, the one chosen for the processor and the searches of the line-by-line
// way.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "thinning/ThinningOptions.h"
#include "thinning/ThinningSummary.h"
#include "thinning/text/DictionaryFormat.h"

// The byte scans of the thinning, each built for every kernel (a way of looking at many
// bytes a step) that this program has; one kernel, chosen once for the processor, serves
// every caller, so that the one-pass scan and the line-by-line way never differ in it.

// Two adjacent bytes looked for together.
struct BytePair {
  char Lead;
  char Trail;
};

// How much of the buffered text the one-pass scan took, and what it wrote.
struct ScannedLines {
  std::size_t Consumed = 0;
  std::size_t Written = 0;
};

// One kernel's build of the scans. None reads outside [data, data + size).
struct ScanKernel {
  const char* Name;
  // The lines at the front of the buffered text, each examined and written in one pass,
  // until a line needs the long way (through TextLineReader, TestHeadword and
  // FilterEntryLine) or the output has no room for another line; counted in `summary`.
  // `output` has `room` bytes.
  ScannedLines (*ScanLines)(char* output, std::size_t room, std::string_view text,
                            const DictionaryFormat& format, const ThinningOptions& options,
                            ThinningSummary& summary);
  // The position of the first byte equal to `a` or `b`, or `size` when there is none.
  std::size_t (*FindEither)(const char* data, std::size_t size, char a, char b);
  // The first position p where data[p], data[p + 1] is the pair `a` or the pair `b`, both
  // inside [data, data + size); `size` when there is none.
  std::size_t (*FindPair)(const char* data, std::size_t size, BytePair a, BytePair b);
  // FindPair, copying the bytes before its position to `output` in the same pass; may
  // write past the position, never past output + size.
  std::size_t (*CopyUntilPair)(char* output, const char* data, std::size_t size, BytePair a,
                               BytePair b);
};

// The kernels this program has and this processor can run, the plain one first and the
// widest last.
std::span<const ScanKernel> AvailableScanKernels();

// The available kernel called `name`, or none.
const ScanKernel* FindScanKernel(std::string_view name);

// The kernel every scan uses: the widest available one, unless UseScanKernel chose
// another. Safe to call from several threads.
const ScanKernel& ChosenScanKernel();

// Makes every scan from now on use `kernel`, one of AvailableScanKernels(), so that the
// tests and the benchmark can run each kernel through the same cases.
void UseScanKernel(const ScanKernel& kernel);

// The chosen kernel's searches, for the line-by-line way.
inline std::size_t FindEither(const char* data, std::size_t size, char a, char b) {
  return ChosenScanKernel().FindEither(data, size, a, b);
}
inline std::size_t FindPair(const char* data, std::size_t size, BytePair a, BytePair b) {
  return ChosenScanKernel().FindPair(data, size, a, b);
}
inline std::size_t CopyUntilPair(char* output, const char* data, std::size_t size, BytePair a,
                                 BytePair b) {
  return ChosenScanKernel().CopyUntilPair(output, data, size, a, b);
}
