/*
 * Checks the streaming run against ReferenceThinning, and the threaded run against the streaming
 * one, on random texts. RandomText feeds both tests, and each round draws its own block size while
 * the four option sets take turns. The seeds are fixed, so a failing round comes back when the
 * same build is run again.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ParallelThinning.h"
#include "ReferenceThinning.h"
#include "StringStreams.h"

namespace {

using namespace std::string_literals;

// Random texts made mostly of the bytes the rules look at, so that markers, separators,
// CRs, NULs, 0x1A and line cuts meet in every combination.
std::string RandomText(std::mt19937& random) {
  // The literal is broken before the letter a, a hex digit that would otherwise be read into the
  // \xAD escape. The s suffix keeps the final NUL, which makes 13 bytes to draw from.
  static const std::string kBytes =
      " :{\r\n\x81\x6F\x70\x79\x94\xAD"
      "a\0"s;
  const int shape = std::uniform_int_distribution<int>(0, 9)(random);
  // Now and then a text with long lines, so that pieces are cut at every offset.
  const std::size_t length =
      std::uniform_int_distribution<std::size_t>(0, shape == 0 ? 9000 : 300)(random);
  std::string text;
  for (std::size_t k = 0; k < length; ++k) {
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    // Drawn evenly, one byte in 13 would be an LF and hardly any line would grow long enough to be
    // cut.
    if (shape == 0 && pick < 97) {
      text += 'a';
    } else if (pick == 99 && shape == 1) {
      text += '\x1A';
    } else {
      text += kBytes[std::uniform_int_distribution<std::size_t>(0, kBytes.size() - 1)(random)];
    }
  }
  return text;
}

TEST(Differential, StreamingRunMatchesThePlainRulesOnRandomTexts) {
  std::mt19937 random(20261220);
  const ThinningOptions kOptions[] = {{true, 0}, {false, 0}, {true, 1}, {false, 1}};
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random);
    const ThinningOptions& options = kOptions[round % 4];
    const std::size_t blockSize = std::uniform_int_distribution<std::size_t>(1, 700)(random);
    ASSERT_EQ(Thin(text, options, blockSize), ReferenceThinning(text, options))
        << "round " << round << ", block size " << blockSize;
  }
}

TEST(Differential, ParallelRunMatchesTheSerialRunOnRandomTexts) {
  std::mt19937 random(20261221);
  const ThinningOptions kOptions[] = {{true, 0}, {false, 0}, {true, 1}, {false, 1}};
  for (int round = 0; round < 1500; ++round) {
    const std::string text = RandomText(random);
    const ThinningOptions& options = kOptions[round % 4];
    const std::size_t blockSize = std::uniform_int_distribution<std::size_t>(1, 3000)(random);
    const std::size_t workers = std::uniform_int_distribution<std::size_t>(1, 4)(random);
    StringSource source(text);
    StringSink sink;
    ThinInParallel(source, sink, options, workers, blockSize);
    ASSERT_EQ(sink.text, Thin(text, options))
        << "round " << round << ", block size " << blockSize << ", " << workers << " workers";
  }
}

}  // namespace
