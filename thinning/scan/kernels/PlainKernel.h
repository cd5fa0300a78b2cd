#pragma once

#include <cstddef>

#include "thinning/scan/Scan.h"

namespace byte_search {

// The kernel for any processor: one byte at a time.
struct PlainKernel {
  static constexpr const char* kName = "plain";
  static constexpr std::size_t kWidth = 16;
  static bool Available() { return true; }

  static void Copy(char* to, const char* from) {
    for (std::size_t k = 0; k < kWidth; ++k) to[k] = from[k];
  }

  static unsigned EitherMask(const char* at, char a, char b) {
    unsigned mask = 0;
    for (std::size_t k = 0; k < kWidth; ++k) mask |= (at[k] == a || at[k] == b) ? 1U << k : 0U;
    return mask;
  }

  static unsigned PairMask(const char* at, BytePair a, BytePair b) {
    unsigned mask = 0;
    for (std::size_t k = 0; k < kWidth; ++k) {
      const bool isA = at[k] == a.Lead && at[k + 1] == a.Trail;
      const bool isB = at[k] == b.Lead && at[k + 1] == b.Trail;
      mask |= (isA || isB) ? 1U << k : 0U;
    }
    return mask;
  }
};

}  // namespace byte_search
