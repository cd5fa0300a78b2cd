/*
 * Gives the scan templates their SSE2 building blocks: a sixteen-byte copy and masks whose bit k
 * tells whether the byte at[k] matches. Each mask compares all lanes at once and gathers the
 * lanes' top bits into the low sixteen bits of the result.
 */
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstddef>

#include "thinning/scan/Scan.h"

namespace byte_search {

// Sixteen bytes a step; every x86-64 has SSE2.
struct Sse2Kernel {
  static constexpr const char* kName = "sse2";
  static constexpr std::size_t kWidth = 16;
  static bool Available() { return true; }

  // Neither address needs alignment, but all sixteen bytes must be readable and writable.
  static void Copy(char* to, const char* from) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
  }

  static unsigned EitherMask(const char* at, char a, char b) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(chunk, _mm_set1_epi8(a)), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(b)))));
  }

  static unsigned RangeMask(const char* at, unsigned char low, unsigned char high) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // From 0x80 on, the bytes below high + 1 as signed numbers: one comparison.
    if (low == 0x80 && high < 0xFF) {
      // With low 0x80 and high 0x9F the limit is 0xA0, or -96 signed: 0x85 (-123) is below it and
      // matches, 0x41 (65) is not.
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmplt_epi8(chunk, _mm_set1_epi8(static_cast<char>(high + 1)))));
    }
    // Clamping leaves a byte unchanged only when it is in range: for 0x30 to 0x39, 0x35 stays and
    // matches, while 0x41 becomes 0x39 and differs.
    const __m128i clamped = _mm_min_epu8(_mm_max_epu8(chunk, _mm_set1_epi8(static_cast<char>(low))),
                                         _mm_set1_epi8(static_cast<char>(high)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(clamped, chunk)));
  }

  static unsigned HighMask(const char* at) {
    // No comparison is needed, since movemask already takes each byte's top bit.
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))));
  }

  static unsigned PairMask(const char* at, BytePair a, BytePair b) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Shifted by one, so that lane k holds at[k + 1]; the step therefore reads seventeen bytes
    // from `at`, one more than kWidth.
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    const __m128i matchA = _mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8(a.Lead)),
                                         _mm_cmpeq_epi8(second, _mm_set1_epi8(a.Trail)));
    const __m128i matchB = _mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8(b.Lead)),
                                         _mm_cmpeq_epi8(second, _mm_set1_epi8(b.Trail)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(matchA, matchB)));
  }
};

}  // namespace byte_search
#endif
