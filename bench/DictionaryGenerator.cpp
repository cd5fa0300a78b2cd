#include "DictionaryGenerator.h"

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Common two-byte Shift_JIS characters for bodies: kana, kanji and 、。
const std::vector<std::string> kBodyCharacters = {
    "\x82\xA0", "\x82\xA2", "\x82\xA4", "\x82\xA9", "\x82\xB5", "\x82\xC8", "\x82\xE8",
    "\x83\x41", "\x83\x4C", "\x83\x5E", "\x83\x8A", "\x8C\xA2", "\x96\x7B", "\x94\x4C",
    "\x92\xB9", "\x89\xC6", "\x8E\x9A", "\x8F\x91", "\x81\x41", "\x81\x42"};
const std::string kOpen = "\x81\x6F";
const std::string kClose = "\x81\x70";
const std::string kPronunciationLabel = "\x81\x79\x94\xAD\x89\xB9\x81\x7A";
const std::string kLeadMark = "\x81\xA1";

}  // namespace

void GenerateDictionary(const std::filesystem::path& name, std::uint64_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto word = [&] {
    std::string text;
    for (int letters = pick(3, 9); letters > 0; --letters)
      text += static_cast<char>('a' + pick(0, 25));
    return text;
  };
  const auto body = [&](int characters) {
    std::string text;
    for (; characters > 0; --characters) {
      text += kBodyCharacters[static_cast<std::size_t>(
          pick(0, static_cast<int>(kBodyCharacters.size()) - 1))];
    }
    return text;
  };

  std::ofstream out(name, std::ios::binary);
  std::string chunk;
  std::uint64_t written = 0;
  while (written < size) {
    std::string line = kLeadMark + word();
    for (int extra = pick(0, 2) == 0 ? pick(1, 2) : 0; extra > 0; --extra) line += " " + word();
    if (pick(0, 4) == 0) line += " {" + word() + "}";
    line += " : ";
    if (pick(0, 5) == 0) {
      line += kPronunciationLabel + word() + "'" + word();
    } else {
      line += body(pick(10, 25));
      for (int groups = pick(0, 2); groups > 0; --groups)
        line += kOpen + body(pick(2, 6)) + kClose + body(pick(3, 12));
    }
    line += "\r\n";
    chunk += line;
    written += line.size();
    if (chunk.size() >= (1U << 20)) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}
