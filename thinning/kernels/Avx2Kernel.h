/*
 * Searches and copies 32 bytes at a time with AVX2. The two mask functions compare every position
 * at once and return one bit for each, lowest address in bit 0, so that a scan finds the first
 * match by counting trailing zeros. Loads and stores are unaligned, so a step may start at any
 * byte.
 */
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstddef>

#include "BytePair.h"

// Code that uses this kernel must itself be compiled for AVX2 (a function with
// GOIBAKO_AVX2_TARGET), and may run only where Available() says so.
#define GOIBAKO_AVX2_TARGET [[gnu::target("avx2")]]

namespace byte_search {

// Thirty-two bytes a step, on processors that have AVX2.
struct Avx2Kernel {
  static constexpr const char* kName = "avx2";
  static constexpr std::size_t kWidth = 32;
  static bool Available() { return __builtin_cpu_supports("avx2"); }

  GOIBAKO_AVX2_TARGET static void Copy(char* to, const char* from) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
  }

  GOIBAKO_AVX2_TARGET static unsigned EitherMask(const char* at, char a, char b) {
    const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    // A match at position 31 sets the sign bit of the int that movemask returns; as unsigned, the
    // mask can be shifted and negated by the scans.
    return static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(a)),
                                             _mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(b)))));
  }

  GOIBAKO_AVX2_TARGET static unsigned PairMask(const char* at, BytePair a, BytePair b) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    // The same bytes one further on, so that lane k holds at[k + 1]: a pair at at[5] and at[6]
    // sets bit 5, and one that starts at at[31] is still found.
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    const __m256i matchA = _mm256_and_si256(_mm256_cmpeq_epi8(first, _mm256_set1_epi8(a.Lead)),
                                            _mm256_cmpeq_epi8(second, _mm256_set1_epi8(a.Trail)));
    const __m256i matchB = _mm256_and_si256(_mm256_cmpeq_epi8(first, _mm256_set1_epi8(b.Lead)),
                                            _mm256_cmpeq_epi8(second, _mm256_set1_epi8(b.Trail)));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(matchA, matchB)));
  }
};

}  // namespace byte_search
#endif
