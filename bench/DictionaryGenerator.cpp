/*
 * Builds dictionary-like text from a seeded random generator and writes it to a file.
 * GenerateDictionary picks the table of byte strings for the wanted encoding and gives it to an
 * EntryMaker, then takes one finished line after another until the size is reached. The draws all
 * come from the EntryMaker's single generator, so adding, dropping or moving one changes the text
 * that follows it for the same seed.
 */
#include "bench/DictionaryGenerator.h"

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The characters of the generated text, spelled in one encoding.
struct Spelling {
  // Only a reference is bound here; the marks are read later, by EntryMaker, so the constants
  // below do not depend on the format objects being initialised first.
  const DictionaryFormat& format;
  // Common characters for bodies: kana, kanji and 、。, the last of them 。.
  std::vector<std::string> bodyCharacters;
  std::string pronunciationRest;  // 音】, after 【発
  std::string exampleLabel;       // 【例】, a label that is not a pronunciation label
};

const Spelling kShiftJis{
    kShiftJisFormat,
    {"\x82\xA0", "\x82\xA2", "\x82\xA4", "\x82\xA9", "\x82\xB5", "\x82\xC8", "\x82\xE8",
     "\x83\x41", "\x83\x4C", "\x83\x5E", "\x83\x8A", "\x8C\xA2", "\x96\x7B", "\x94\x4C",
     "\x92\xB9", "\x89\xC6", "\x8E\x9A", "\x8F\x91", "\x81\x41", "\x81\x42"},
    "\x89\xB9\x81\x7A",
    "\x81\x79\x97\xE1\x81\x7A"};

const Spelling kUtf8{
    kUtf8Format,
    {"\xE3\x81\x82", "\xE3\x81\x84", "\xE3\x81\x86", "\xE3\x81\x8B", "\xE3\x81\x97",
     "\xE3\x81\xAA", "\xE3\x82\x8A", "\xE3\x82\xA2", "\xE3\x82\xAD", "\xE3\x82\xBF",
     "\xE3\x83\xAA", "\xE7\x8A\xAC", "\xE6\x9C\xAC", "\xE7\x8C\xAB", "\xE9\xB3\xA5",
     "\xE5\xAE\xB6", "\xE5\xAD\x97", "\xE6\x9B\xB8", "\xE3\x80\x81", "\xE3\x80\x82"},
    "\xE9\x9F\xB3\xE3\x80\x91",
    "\xE3\x80\x90\xE4\xBE\x8B\xE3\x80\x91"};

const Spelling kEucJp{
    kEucJpFormat,
    {"\xA4\xA2", "\xA4\xA4", "\xA4\xA6", "\xA4\xAB", "\xA4\xB7", "\xA4\xCA", "\xA4\xEA",
     "\xA5\xA2", "\xA5\xAD", "\xA5\xBF", "\xA5\xEA", "\xB8\xA4", "\xCB\xDC", "\xC7\xAD",
     "\xC4\xBB", "\xB2\xC8", "\xBB\xFA", "\xBD\xF1", "\xA1\xA2", "\xA1\xA3"},
    "\xB2\xBB\xA1\xDB",
    "\xA1\xDA\xCE\xE3\xA1\xDB"};

// Tells formats apart by address, not by content: pass the named constants themselves, since a
// copy of kUtf8Format would get the Shift_JIS spelling.
const Spelling& SpellingOf(const DictionaryFormat& format) {
  if (&format == &kUtf8Format) return kUtf8;
  if (&format == &kEucJpFormat) return kEucJp;
  return kShiftJis;
}

class EntryMaker {
 public:
  // The character table is kept by reference, so `spelling` must outlive the maker; the marks are
  // copied into strings.
  EntryMaker(std::uint32_t seed, DictionaryShape shape, const Spelling& spelling)
      : random_(seed),
        shape_(shape),
        characters_(spelling.bodyCharacters),
        open_(spelling.format.GroupOpen),
        close_(spelling.format.GroupClose),
        pronunciationLabel_(std::string(spelling.format.LabelStart) + spelling.pronunciationRest),
        exampleLabel_(spelling.exampleLabel),
        leadMark_(spelling.format.EntryMark) {}

  std::string Next() {
    std::string line = leadMark_ + Word();
    for (int extra = ExtraWords(); extra > 0; --extra) line += " " + Word();
    if (Pick(0, 4) == 0) line += " {" + Word() + "}";
    line += " : ";
    if (Pick(0, 5) == 0) {
      line += pronunciationLabel_ + Word() + "'" + Word();
    } else if (shape_ == DictionaryShape::Realistic) {
      line += RealisticBody();
    } else {
      line += Body(Pick(10, 25));
      for (int groups = Pick(0, 2); groups > 0; --groups)
        line += open_ + Body(Pick(2, 6)) + close_ + Body(Pick(3, 12));
    }
    return line + "\r\n";
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  int ExtraWords() {
    // Dense: one headword in three gets one or two more words. Realistic, out of 20 equally likely
    // rolls: 0 to 10 add none, 11 to 16 add one, 17 to 19 add two to four, so 15 % have three to
    // five words.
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

  // Counts characters, not bytes, and appends whole strings, so no character is split: Body(10) is
  // 20 bytes in Shift_JIS or EUC-JP and 30 in UTF-8.
  std::string Body(int characters) {
    std::string text;
    for (; characters > 0; --characters)
      text += characters_[static_cast<std::size_t>(Pick(0, int(characters_.size()) - 1))];
    return text;
  }

  // Meanings with their readings, and now and then a long run of examples.
  std::string RealisticBody() {
    std::string text;
    for (int meanings = Pick(0, 9) == 0 ? Pick(4, 12) : Pick(1, 3); meanings > 0; --meanings) {
      text += Body(Pick(2, 8));
      if (Pick(0, 2) != 0) text += open_ + Body(Pick(2, 5)) + close_;
      // Relies on 。 being the last entry of the table; each meaning ends with it.
      text += characters_.back();
    }
    if (Pick(0, 3) == 0) {
      text += exampleLabel_;
      for (int words = Pick(4, 12); words > 0; --words) text += Word() + " ";
      text += Body(Pick(6, 20));
    }
    return text;
  }

  std::mt19937 random_;
  DictionaryShape shape_;
  const std::vector<std::string>& characters_;
  std::string open_, close_, pronunciationLabel_, exampleLabel_, leadMark_;
};

}  // namespace

void GenerateDictionary(const std::filesystem::path& name, std::uint64_t size, std::uint32_t seed,
                        DictionaryShape shape, const DictionaryFormat& format) {
  EntryMaker entries(seed, shape, SpellingOf(format));
  std::ofstream out(name, std::ios::binary);
  std::string chunk;
  std::uint64_t written = 0;
  // `written` also counts what still waits in `chunk`. The loop ends with the line that reaches
  // `size`, so the file may run over by part of a line, and a size of 0 gives an empty file.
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
