// The byte searches of the line-by-line way, on every kernel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "thinning/scan/Scan.h"

namespace {

// The chosen kernel (each in turn, as the tests run once per kernel) runs the same table:
// each length up to four steps of the widest kernel, a hit at each position and none, so
// that every way a hit and the end can fall against a step is seen.
constexpr std::size_t kNoHit = std::string::npos;
constexpr std::size_t kMaxWidth = 32;
constexpr std::size_t kMaxLength = 4 * kMaxWidth;

constexpr char kA = '\n';
constexpr char kB = '\r';
// Two pairs with leads of their own, as UTF-8 markers have; Shift_JIS ones share 0x81.
constexpr BytePair kPairA{'\x81', '\x6F'};
constexpr BytePair kPairB{'\xEF', '\x70'};

// The bytes under search, held exactly as long as they are, so that AddressSanitizer
// sees any read past them; and the same bytes followed by more that would match, so that
// any build sees a scan that does not stop at the end.
struct Bytes {
  explicit Bytes(const std::string& text, char after)
      : exact(std::make_unique<char[]>(text.size())), padded(text) {
    std::copy(text.begin(), text.end(), exact.get());
    padded.append(kMaxWidth + 1, after);
  }
  std::unique_ptr<char[]> exact;
  std::string padded;
};

// Bytes near the ones searched for, or with the high bit the searched ones lack.
std::string EitherFiller(std::size_t length) {
  static constexpr std::array<char, 4> kNear = {'\x0B', '\x8A', 'x', '\x0C'};
  std::string text(length, ' ');
  for (std::size_t k = 0; k < length; ++k) text[k] = kNear[k % kNear.size()];
  return text;
}

// Each lead followed by the other pair's trail, and trails not after a lead.
std::string PairFiller(std::size_t length) {
  static constexpr std::array<char, 6> kNear = {kPairA.Lead,  kPairB.Trail, kPairB.Lead,
                                                kPairA.Trail, 'a',          kPairB.Trail};
  std::string text(length, ' ');
  for (std::size_t k = 0; k < length; ++k) text[k] = kNear[k % kNear.size()];
  return text;
}

std::size_t ExpectedEither(const std::string& text) {
  const auto hit =
      std::find_if(text.begin(), text.end(), [](char c) { return c == kA || c == kB; });
  return static_cast<std::size_t>(hit - text.begin());
}

std::size_t ExpectedPair(const std::string& text) {
  const std::string pairA = {kPairA.Lead, kPairA.Trail};
  const std::string pairB = {kPairB.Lead, kPairB.Trail};
  return static_cast<std::size_t>(
      std::min(std::search(text.begin(), text.end(), pairA.begin(), pairA.end()),
               std::search(text.begin(), text.end(), pairB.begin(), pairB.end())) -
      text.begin());
}

// Hit positions for a length: each one, then none.
std::vector<std::size_t> Hits(std::size_t positions) {
  std::vector<std::size_t> hits;
  for (std::size_t p = 0; p < positions; ++p) hits.push_back(p);
  hits.push_back(kNoHit);
  return hits;
}

TEST(ByteSearchTest, FindEitherFindsTheFirstOfEitherByte) {
  for (std::size_t length = 0; length <= kMaxLength; ++length) {
    for (const std::size_t hit : Hits(length)) {
      std::string text = EitherFiller(length);
      if (hit != kNoHit) {
        text[hit] = hit % 2 ? kA : kB;
        // The other byte later on must not win.
        if (hit + 1 < length) text[length - 1] = hit % 2 ? kB : kA;
      }
      const Bytes bytes(text, kA);
      const std::size_t expected = ExpectedEither(text);
      SCOPED_TRACE("length " + std::to_string(length) + ", hit " + std::to_string(hit));
      EXPECT_EQ(FindEither(bytes.exact.get(), length, kA, kB), expected);
      EXPECT_EQ(FindEither(bytes.padded.data(), length, kA, kB), expected);
    }
  }
}

TEST(ByteSearchTest, FindPairAndCopyUntilPairStopAtTheFirstWholePair) {
  for (std::size_t length = 0; length <= kMaxLength; ++length) {
    // A pair needs two bytes; without a hit, the last byte is a lead whose trail would be
    // the first byte past the end.
    for (const std::size_t hit : Hits(length == 0 ? 0 : length - 1)) {
      std::string text = PairFiller(length);
      if (hit != kNoHit) {
        const BytePair pair = hit % 2 ? kPairA : kPairB;
        text[hit] = pair.Lead;
        text[hit + 1] = pair.Trail;
      } else if (length > 0) {
        text[length - 1] = kPairA.Lead;
      }
      const Bytes bytes(text, kPairA.Trail);
      const std::size_t expected = ExpectedPair(text);
      SCOPED_TRACE("length " + std::to_string(length) + ", hit " + std::to_string(hit));
      EXPECT_EQ(FindPair(bytes.exact.get(), length, kPairA, kPairB), expected);
      EXPECT_EQ(FindPair(bytes.padded.data(), length, kPairA, kPairB), expected);

      // The output is exactly as long as the input, so that a write past it is seen too.
      const auto output = std::make_unique<char[]>(length);
      EXPECT_EQ(CopyUntilPair(output.get(), bytes.exact.get(), length, kPairA, kPairB), expected);
      EXPECT_EQ(std::string(output.get(), expected), text.substr(0, expected));
    }
  }
}

}  // namespace
