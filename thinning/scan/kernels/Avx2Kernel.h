// The AVX2 kernel: thirty-two bytes a step, for processors that have AVX2, BMI1 and BMI2.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

#include <array>
#include <cstddef>
#include <utility>

#include "thinning/scan/Scan.h"

// Code that uses this kernel must itself be compiled for AVX2 (a function with
// GOIBAKO_AVX2_TARGET), and may run only where Available() says so. Every processor with
// AVX2 has BMI1 and BMI2 too, asked for all the same; their instructions walk the masks'
// bits in fewer steps.
#define GOIBAKO_AVX2_TARGET [[gnu::target("avx2,bmi,bmi2")]]

namespace byte_search {

// Each byte value repeated across a vector, read from memory where a mask compares with
// it: the scans use more constants than there are vector registers, and the compiler
// would build each again from a general register, three instructions, where a read folded
// into its comparison costs none. It buys the EUC-JP scan about a tenth of its time (the
// benchmark's one-worker run into /dev/null, 64 MiB, two rounds: about 1,580 against
// 1,430 MiB/s) and 3 to 4 % of the instructions (callgrind) in every encoding; Shift_JIS
// and UTF-8 run as fast either way. It relies on the compiler seeing no values to build:
// the table is defined in a file of its own, which is kept out of link-time optimisation.
struct alignas(32) SplatBytes : std::array<unsigned char, 32> {};
extern const std::array<SplatBytes, 256> kAvx2Splats;

// Thirty-two bytes a step, on processors that have AVX2.
struct Avx2Kernel {
  static constexpr const char* kName = "avx2";
  static constexpr std::size_t kWidth = 32;
  static bool Available() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2");
  }

  GOIBAKO_AVX2_TARGET static void Copy(char* to, const char* from) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
  }

  GOIBAKO_AVX2_TARGET static unsigned EitherMask(const char* at, char a, char b) {
    const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    return static_cast<unsigned>(_mm256_movemask_epi8(Either(chunk, a, b)));
  }

  GOIBAKO_AVX2_TARGET static unsigned RangeMask(const char* at, unsigned char low,
                                                unsigned char high) {
    const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    // From 0x80 on, the bytes below high + 1 as signed numbers: one comparison.
    if (low == 0x80 && high < 0xFF) {
      return static_cast<unsigned>(
          _mm256_movemask_epi8(_mm256_cmpgt_epi8(Splat(static_cast<char>(high + 1)), chunk)));
    }
    const __m256i clamped = _mm256_min_epu8(_mm256_max_epu8(chunk, Splat(static_cast<char>(low))),
                                            Splat(static_cast<char>(high)));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(clamped, chunk)));
  }

  GOIBAKO_AVX2_TARGET static unsigned HighMask(const char* at) {
    return static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))));
  }

  GOIBAKO_AVX2_TARGET static unsigned PairMask(const char* at, BytePair a, BytePair b) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    if (a.Lead == b.Lead) {
      return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(
          _mm256_cmpeq_epi8(first, Splat(a.Lead)), Either(second, a.Trail, b.Trail))));
    }
    const __m256i matchA = _mm256_and_si256(_mm256_cmpeq_epi8(first, Splat(a.Lead)),
                                            _mm256_cmpeq_epi8(second, Splat(a.Trail)));
    const __m256i matchB = _mm256_and_si256(_mm256_cmpeq_epi8(first, Splat(b.Lead)),
                                            _mm256_cmpeq_epi8(second, Splat(b.Trail)));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(matchA, matchB)));
  }

 private:
  // `c` in every byte.
  GOIBAKO_AVX2_TARGET static __m256i Splat(char c) {
    return _mm256_load_si256(
        reinterpret_cast<const __m256i*>(kAvx2Splats[static_cast<unsigned char>(c)].data()));
  }
  // The bytes of `chunk` that are `a` or `b`. Two ASCII bytes that differ in their low four
  // bits are found with one table lookup, by those bits, instead of two comparisons, where
  // they are constants of the caller: built for every call, the table costs more than it
  // saves.
  GOIBAKO_AVX2_TARGET static __m256i Either(__m256i chunk, char a, char b) {
    if (!__builtin_constant_p(a) || !__builtin_constant_p(b) || a == b || (a & 0x80) != 0 ||
        (b & 0x80) != 0 || ((a ^ b) & 0x0F) == 0) {
      return _mm256_or_si256(_mm256_cmpeq_epi8(chunk, Splat(a)),
                             _mm256_cmpeq_epi8(chunk, Splat(b)));
    }
    // A byte from 0x80 on looks up 0, which it is not; below, the entry of its low bits,
    // which is `a`, `b` or 0xFF.
    const __m256i table = Table(a, b, std::make_index_sequence<kWidth>());
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, chunk), chunk);
  }

  // The table, one copy in each half, that gives `a` or `b` for their low bits.
  template <std::size_t... k>
  GOIBAKO_AVX2_TARGET static __m256i Table(char a, char b, std::index_sequence<k...>) {
    return _mm256_setr_epi8(Entry(a, b, k % 16)...);
  }
  static constexpr char Entry(char a, char b, std::size_t low) {
    if (static_cast<std::size_t>(a & 0x0F) == low) return a;
    if (static_cast<std::size_t>(b & 0x0F) == low) return b;
    return '\xFF';
  }
};

}  // namespace byte_search
#endif
