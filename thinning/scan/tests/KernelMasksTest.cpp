// Every kernel's masks against the bytes compared one at a time, for every byte value
// among the bytes where arithmetic on many bytes at once could carry or borrow into the
// wrong one, so that each bit of a mask is seen to be exact, not only the lowest.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "thinning/scan/kernels/Avx2Kernel.h"
#include "thinning/scan/kernels/NeonKernel.h"
#include "thinning/scan/kernels/PlainKernel.h"
#include "thinning/scan/kernels/Sse2Kernel.h"

namespace {

template <class Kernel>
class KernelMasksTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!Kernel::Available()) GTEST_SKIP() << "this processor cannot run " << Kernel::kName;
  }
};

struct KernelName {
  template <class Kernel>
  static std::string GetName(int) {
    return Kernel::kName;
  }
};

#if defined(__x86_64__)
using Kernels =
    testing::Types<byte_search::PlainKernel, byte_search::Sse2Kernel, byte_search::Avx2Kernel>;
#elif defined(__aarch64__)
using Kernels = testing::Types<byte_search::PlainKernel, byte_search::NeonKernel>;
#else
using Kernels = testing::Types<byte_search::PlainKernel>;
#endif
TYPED_TEST_SUITE(KernelMasksTest, Kernels, KernelName);

// The bytes one bit away from `target`, beside it, and the extremes.
std::string Neighbours(char target) {
  std::string bytes;
  for (int bit = 0; bit < 8; ++bit) bytes += static_cast<char>(target ^ (1 << bit));
  for (const char near : {static_cast<char>(target + 1), static_cast<char>(target - 1), '\0',
                          '\x7F', '\x80', '\xFF'}) {
    if (near != target) bytes += near;
  }
  return bytes;
}

unsigned EitherReference(const char* at, std::size_t width, char a, char b) {
  unsigned mask = 0;
  for (std::size_t k = 0; k < width; ++k) mask |= at[k] == a || at[k] == b ? 1U << k : 0U;
  return mask;
}

unsigned PairReference(const char* at, std::size_t width, BytePair a, BytePair b) {
  unsigned mask = 0;
  for (std::size_t k = 0; k < width; ++k) {
    const bool isA = at[k] == a.Lead && at[k + 1] == a.Trail;
    const bool isB = at[k] == b.Lead && at[k + 1] == b.Trail;
    mask |= isA || isB ? 1U << k : 0U;
  }
  return mask;
}

unsigned RangeReference(const char* at, std::size_t width, unsigned char low, unsigned char high) {
  unsigned mask = 0;
  for (std::size_t k = 0; k < width; ++k) {
    const auto byte = static_cast<unsigned char>(at[k]);
    mask |= byte >= low && byte <= high ? 1U << k : 0U;
  }
  return mask;
}

// The target at one position, a neighbour after it and the neighbours all around; the
// target again further on, so that a bit past a real one is looked at too.
TYPED_TEST(KernelMasksTest, EveryBitIsExactForEveryByteValue) {
  constexpr std::size_t kWidth = TypeParam::kWidth;
  for (int value = 0; value < 256; ++value) {
    const char target = static_cast<char>(value);
    const std::string near = Neighbours(target);
    for (std::size_t at = 0; at < kWidth; ++at) {
      for (const char after : near) {
        std::array<char, kWidth + 1> bytes{};
        for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = near[(k * 5 + at) % near.size()];
        bytes[at] = target;
        bytes[at + 1] = after;
        bytes[(at + 5) % kWidth] = target;
        const BytePair pair{target, after};
        const BytePair other{after, target};
        SCOPED_TRACE("byte " + std::to_string(value) + " at " + std::to_string(at));
        EXPECT_EQ(TypeParam::EitherMask(bytes.data(), target, target),
                  EitherReference(bytes.data(), kWidth, target, target));
        EXPECT_EQ(TypeParam::EitherMask(bytes.data(), target, after),
                  EitherReference(bytes.data(), kWidth, target, after));
        EXPECT_EQ(TypeParam::PairMask(bytes.data(), pair, pair),
                  PairReference(bytes.data(), kWidth, pair, pair));
        EXPECT_EQ(TypeParam::PairMask(bytes.data(), pair, other),
                  PairReference(bytes.data(), kWidth, pair, other));
        EXPECT_EQ(TypeParam::HighMask(bytes.data()),
                  RangeReference(bytes.data(), kWidth, 0x80, 0xFF));
        // The ranges ending and starting at the target, and those from 0x80, as EUC-JP's
        // bytes are looked for.
        const auto byte = static_cast<unsigned char>(target);
        for (const auto& [low, high] : {std::pair<unsigned char, unsigned char>{byte, 0xFE},
                                        {0xA1, byte},
                                        {0x80, byte},
                                        {byte, byte}}) {
          if (low > high) continue;
          EXPECT_EQ(TypeParam::RangeMask(bytes.data(), low, high),
                    RangeReference(bytes.data(), kWidth, low, high));
        }
      }
    }
  }
}

}  // namespace
