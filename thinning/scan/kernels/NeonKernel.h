#pragma once

#if defined(__aarch64__)
#include <arm_neon.h>

#include <cstddef>
#include <cstdint>

#include "thinning/scan/Scan.h"

namespace byte_search {

// Sixteen bytes a step; every arm64 processor has NEON.
struct NeonKernel {
  static constexpr const char* kName = "neon";
  static constexpr std::size_t kWidth = 16;
  static bool Available() { return true; }

  static void Copy(char* to, const char* from) { vst1q_u8(Bytes(to), vld1q_u8(Bytes(from))); }

  static unsigned EitherMask(const char* at, char a, char b) {
    const uint8x16_t chunk = vld1q_u8(Bytes(at));
    return Mask(vorrq_u8(vceqq_u8(chunk, Spread(a)), vceqq_u8(chunk, Spread(b))));
  }

  static unsigned RangeMask(const char* at, unsigned char low, unsigned char high) {
    const uint8x16_t chunk = vld1q_u8(Bytes(at));
    // From 0x80 on, the bytes below high + 1 as signed numbers: one comparison.
    if (low == 0x80 && high < 0xFF) {
      return Mask(
          vcltq_s8(vreinterpretq_s8_u8(chunk), vdupq_n_s8(static_cast<std::int8_t>(high + 1))));
    }
    return Mask(vandq_u8(vcgeq_u8(chunk, vdupq_n_u8(low)), vcleq_u8(chunk, vdupq_n_u8(high))));
  }

  static unsigned HighMask(const char* at) {
    // A shift of each signed lane by seven spreads its high bit over the lane.
    return Mask(vreinterpretq_u8_s8(vshrq_n_s8(vreinterpretq_s8_u8(vld1q_u8(Bytes(at))), 7)));
  }

  static unsigned PairMask(const char* at, BytePair a, BytePair b) {
    const uint8x16_t first = vld1q_u8(Bytes(at));
    const uint8x16_t second = vld1q_u8(Bytes(at + 1));
    const uint8x16_t matchA =
        vandq_u8(vceqq_u8(first, Spread(a.Lead)), vceqq_u8(second, Spread(a.Trail)));
    const uint8x16_t matchB =
        vandq_u8(vceqq_u8(first, Spread(b.Lead)), vceqq_u8(second, Spread(b.Trail)));
    return Mask(vorrq_u8(matchA, matchB));
  }

 private:
  static const std::uint8_t* Bytes(const char* at) {
    return reinterpret_cast<const std::uint8_t*>(at);
  }
  static std::uint8_t* Bytes(char* at) { return reinterpret_cast<std::uint8_t*>(at); }
  static uint8x16_t Spread(char c) { return vdupq_n_u8(static_cast<std::uint8_t>(c)); }

  // The lanes that are all ones, lane k as bit k: each lane keeps its own bit of its half,
  // and three pairwise additions sum each half into a byte.
  static unsigned Mask(uint8x16_t lanes) {
    static constexpr std::uint8_t kBits[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                               1, 2, 4, 8, 16, 32, 64, 128};
    uint8x16_t sums = vandq_u8(lanes, vld1q_u8(kBits));
    sums = vpaddq_u8(sums, sums);
    sums = vpaddq_u8(sums, sums);
    sums = vpaddq_u8(sums, sums);
    return vgetq_lane_u16(vreinterpretq_u16_u8(sums), 0);
  }
};

}  // namespace byte_search
#endif
