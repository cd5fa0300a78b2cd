#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "thinning/scan/Scan.h"

namespace byte_search {

// The kernel for any processor: a step is one 64-bit word of eight bytes, each byte's
// match worked out in its own lane of the word with ordinary arithmetic. One word a step
// beats two: a line's last step reads less past its end.
struct PlainKernel {
  static constexpr const char* kName = "plain";
  static constexpr std::size_t kWidth = sizeof(std::uint64_t);
  static bool Available() { return true; }

  static void Copy(char* to, const char* from) { std::memcpy(to, from, kWidth); }

  static unsigned EitherMask(const char* at, char a, char b) {
    const Word word = Load(at);
    // Line ends and other control bytes are rare in text: a step without any byte up to
    // the larger of them is told apart in a few operations.
    const unsigned most = std::max(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
    if (most < 0x20 && (Below(word, most + 1) & kHigh) == 0) return 0;
    return Gather(Zeros(word ^ Spread(a), word ^ Spread(b)));
  }

  static unsigned RangeMask(const char* at, unsigned char low, unsigned char high) {
    const Word word = Load(at);
    const Word inRange = AtLeast(word, low) & ~AtLeast(word, high + 1U);
    return Gather(inRange);
  }

  static unsigned HighMask(const char* at) { return Gather(Load(at) & kHigh); }

  static unsigned PairMask(const char* at, BytePair a, BytePair b) {
    const Word first = Load(at);
    const Word second = Load(at + 1);
    // A lane of `first ^ lead | second ^ trail` is zero where both of its bytes match.
    return Gather(Zeros((first ^ Spread(a.Lead)) | (second ^ Spread(a.Trail)),
                        (first ^ Spread(b.Lead)) | (second ^ Spread(b.Trail))));
  }

 private:
  using Word = std::uint64_t;
  static constexpr Word kOnes = 0x0101010101010101;
  static constexpr Word kLow = 0x7F * kOnes;
  static constexpr Word kHigh = ~kLow;

  // The word of the bytes at `at`, at[0] in its lowest lane.
  static Word Load(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
  }

  // Each lane holding `c`.
  static Word Spread(char c) { return kOnes * static_cast<unsigned char>(c); }

  // The high bit of each lane that is zero in `x` or in `y`, and no other bit. Adding 0x7F
  // to a lane's low seven bits carries into its high bit exactly when they are not all
  // zero, and no lane carries into the next, so that no lane is marked for its neighbour.
  static Word Zeros(Word x, Word y) {
    const Word nonZeroX = ((x & kLow) + kLow) | x;
    const Word nonZeroY = ((y & kLow) + kLow) | y;
    return ~(nonZeroX & nonZeroY) & kHigh;
  }

  // The high bit of each lane that is zero in `x`, and no other bit.
  static Word Zeros(Word x) { return ~(((x & kLow) + kLow) | x) & kHigh; }

  // The high bit of each lane whose byte is at least `limit` (up to 0x100), and no other
  // bit: the low seven bits of each lane, with the high bit set so that no lane borrows
  // from the next, are compared with the limit's, the high bits as they stand.
  static Word AtLeast(Word word, unsigned limit) {
    if (limit > 0xFF) return 0;
    const Word raised = (word & kLow) | kHigh;
    if (limit <= 0x80) return ((raised - kOnes * limit) | word) & kHigh;
    return (raised - kOnes * (limit - 0x80)) & word & kHigh;
  }

  // With the high bit set in each lane whose byte is below `limit` (at most 0x80), and
  // maybe in lanes above such a one, which the borrow reaches; in no others.
  static Word Below(Word word, unsigned limit) { return (word - kOnes * limit) & ~word; }

  // The lanes' high bits gathered into the low eight bits, lane k's into bit k: the
  // product's terms all land on bits of their own, and lane k's on bit 56 + k.
  static unsigned Gather(Word highBits) {
    return static_cast<unsigned>((highBits * 0x0002040810204081) >> 56);
  }
};

}  // namespace byte_search
