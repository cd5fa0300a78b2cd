// The line-by-line way's byte searches, built on any kernel.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "thinning/scan/Scan.h"

// The searches of a ScanKernel, for any kernel. They look at a kernel's width of positions
// per step, and finish with one overlapping step instead of a byte-by-byte tail. Nothing
// outside [data, data + size) is read.

namespace byte_search {

// A kernel tells, for the kWidth (at most 32) positions at `at`, which of them match:
//   EitherMask(at, a, b): bit k set where at[k] is `a` or `b`; reads at[0..kWidth - 1].
//   PairMask(at, a, b): bit k set where at[k], at[k + 1] is the pair `a` or the pair `b`;
//     reads at[0..kWidth].
//   RangeMask(at, low, high): bit k set where at[k], as unsigned, lies from `low` to `high`
//     (low <= high); reads at[0..kWidth - 1].
//   HighMask(at): bit k set where at[k] is 0x80 or above; reads at[0..kWidth - 1].
//   Copy(to, from): copies from[0..kWidth - 1] to to[0..kWidth - 1]; the two do not overlap.
// Available() tells whether the processor running the program has what the kernel needs.
// Every kernel gives the same masks; the scans below work with any of them.

inline std::size_t Lowest(unsigned mask) {
  return static_cast<std::size_t>(std::countr_zero(mask));
}

// Clears the bits of positions below `done`, which an earlier step already looked at.
inline unsigned Above(unsigned mask, std::size_t done) {
  return static_cast<unsigned>(mask & ~((std::uint64_t{1} << done) - 1U));
}

// ScanKernel::FindEither.
template <class Kernel>
inline std::size_t FindEither(const char* data, std::size_t size, char a, char b) {
  constexpr std::size_t kStep = Kernel::kWidth;
  if (size < kStep) {
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == a || data[i] == b) return i;
    }
    return size;
  }
  std::size_t i = 0;
  for (; i + kStep <= size; i += kStep) {
    if (const unsigned mask = Kernel::EitherMask(data + i, a, b)) return i + Lowest(mask);
  }
  const std::size_t last = size - kStep;
  if (const unsigned mask = Above(Kernel::EitherMask(data + last, a, b), i - last))
    return last + Lowest(mask);
  return size;
}

// ScanKernel::FindPair. A lead byte with another trail costs nothing.
template <class Kernel>
inline std::size_t FindPair(const char* data, std::size_t size, BytePair a, BytePair b) {
  constexpr std::size_t kStep = Kernel::kWidth;
  if (size <= kStep) {
    char padded[kStep + 1] = {};
    std::copy_n(data, size, padded);  // unlike memcpy, defined for an empty view
    const unsigned inside = size < 2 ? 0U : (1U << (size - 1)) - 1U;
    const unsigned mask = Kernel::PairMask(padded, a, b) & inside;
    return mask ? Lowest(mask) : size;
  }
  std::size_t p = 0;
  for (; p + kStep + 1 <= size; p += kStep) {
    if (const unsigned mask = Kernel::PairMask(data + p, a, b)) return p + Lowest(mask);
  }
  const std::size_t last = size - kStep - 1;
  if (const unsigned mask = Above(Kernel::PairMask(data + last, a, b), p - last)) {
    return last + Lowest(mask);
  }
  return size;
}

// ScanKernel::CopyUntilPair: the output must have room for `size` bytes.
template <class Kernel>
inline std::size_t CopyUntilPair(char* output, const char* data, std::size_t size, BytePair a,
                                 BytePair b) {
  constexpr std::size_t kStep = Kernel::kWidth;
  if (size <= kStep) {
    const std::size_t found = FindPair<Kernel>(data, size, a, b);
    std::copy_n(data, found, output);
    return found;
  }
  std::size_t p = 0;
  for (; p + kStep + 1 <= size; p += kStep) {
    std::memcpy(output + p, data + p, kStep);
    if (const unsigned mask = Kernel::PairMask(data + p, a, b)) return p + Lowest(mask);
  }
  const std::size_t last = size - kStep - 1;
  std::memcpy(output + last, data + last, kStep + 1);
  if (const unsigned mask = Above(Kernel::PairMask(data + last, a, b), p - last)) {
    return last + Lowest(mask);
  }
  return size;
}

}  // namespace byte_search
