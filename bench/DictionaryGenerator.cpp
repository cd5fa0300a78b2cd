#include "DictionaryGenerator.h"

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "DictionaryFormat.h"

namespace {

// Common two-byte Shift_JIS characters for bodies: kana, kanji and 、。
const std::vector<std::string> kBodyCharacters = {
    "\x82\xA0", "\x82\xA2", "\x82\xA4", "\x82\xA9", "\x82\xB5", "\x82\xC8", "\x82\xE8",
    "\x83\x41", "\x83\x4C", "\x83\x5E", "\x83\x8A", "\x8C\xA2", "\x96\x7B", "\x94\x4C",
    "\x92\xB9", "\x89\xC6", "\x8E\x9A", "\x8F\x91", "\x81\x41", "\x81\x42"};
const std::string kOpen(kShiftJisFormat.GroupOpen);
const std::string kClose(kShiftJisFormat.GroupClose);
const std::string kPronunciationLabel =
    std::string(kShiftJisFormat.LabelStart) + "\x89\xB9\x81\x7A";
// 【例】, a label that is not a pronunciation label.
const std::string kExampleLabel = "\x81\x79\x97\xE1\x81\x7A";
const std::string kLeadMark(kShiftJisFormat.EntryMark);

class EntryMaker {
 public:
  EntryMaker(std::uint32_t seed, DictionaryShape shape) : random_(seed), shape_(shape) {}

  std::string Next() {
    std::string line = kLeadMark + Word();
    for (int extra = ExtraWords(); extra > 0; --extra) line += " " + Word();
    if (Pick(0, 4) == 0) line += " {" + Word() + "}";
    line += " : ";
    if (Pick(0, 5) == 0) {
      line += kPronunciationLabel + Word() + "'" + Word();
    } else if (shape_ == DictionaryShape::Realistic) {
      line += RealisticBody();
    } else {
      line += Body(Pick(10, 25));
      for (int groups = Pick(0, 2); groups > 0; --groups)
        line += kOpen + Body(Pick(2, 6)) + kClose + Body(Pick(3, 12));
    }
    return line + "\r\n";
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  int ExtraWords() {
    if (shape_ == DictionaryShape::Dense) return Pick(0, 2) == 0 ? Pick(1, 2) : 0;
    const int roll = Pick(0, 19);
    return roll < 11 ? 0 : roll < 17 ? 1 : Pick(2, 4);
  }

  std::string Word() {
    std::string text;
    for (int letters = Pick(3, 9); letters > 0; --letters)
      text += static_cast<char>('a' + Pick(0, 25));
    return text;
  }

  std::string Body(int characters) {
    std::string text;
    for (; characters > 0; --characters)
      text += kBodyCharacters[static_cast<std::size_t>(Pick(0, int(kBodyCharacters.size()) - 1))];
    return text;
  }

  // Meanings with their readings, and now and then a long run of examples.
  std::string RealisticBody() {
    std::string text;
    for (int meanings = Pick(0, 9) == 0 ? Pick(4, 12) : Pick(1, 3); meanings > 0; --meanings) {
      text += Body(Pick(2, 8));
      if (Pick(0, 2) != 0) text += kOpen + Body(Pick(2, 5)) + kClose;
      text += kBodyCharacters.back();
    }
    if (Pick(0, 3) == 0) {
      text += kExampleLabel;
      for (int words = Pick(4, 12); words > 0; --words) text += Word() + " ";
      text += Body(Pick(6, 20));
    }
    return text;
  }

  std::mt19937 random_;
  DictionaryShape shape_;
};

}  // namespace

void GenerateDictionary(const std::filesystem::path& name, std::uint64_t size, std::uint32_t seed,
                        DictionaryShape shape) {
  EntryMaker entries(seed, shape);
  std::ofstream out(name, std::ios::binary);
  std::string chunk;
  std::uint64_t written = 0;
  while (written < size) {
    const std::string line = entries.Next();
    chunk += line;
    written += line.size();
    if (chunk.size() >= (1U << 20)) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}
