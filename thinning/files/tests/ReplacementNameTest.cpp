// The names of destinations' new files.
#include "thinning/files/ReplacementName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Utf8Name(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8Of(const fs::path& name) {
  const std::u8string text = name.u8string();
  return {text.begin(), text.end()};
}

// 0 in base 36 is "000000"; 1 + 36 * 35 is "1z0000", the first digit the lowest.
TEST(ReplacementName, IsHiddenBesideTheDestinationWithAMarker) {
  EXPECT_EQ(ReplacementName("folder/out.txt", 255, 0), ".out.txt.goibako-thin-000000");
  EXPECT_EQ(ReplacementName("out.txt", 255, 1 + 36 * 35), ".out.txt.goibako-thin-1z0000");
}

// However long the destination's own name, the new file's fits, its own name cut where a
// character begins.
TEST(ReplacementName, FitsTheLimitWithoutCuttingACharacter) {
  const std::string marker = ".goibako-thin-000000";
  EXPECT_EQ(ReplacementName(std::string(255, 'n'), 255, 0),
            "." + std::string(255 - 1 - marker.size(), 'n') + marker);
  // Three units each in UTF-8, one in UTF-16: in UTF-8 the cut falls inside one.
  std::string japanese = "a";
  for (int count = 0; count < 85; ++count) japanese += "辞";
  const std::string name = Utf8Of(ReplacementName(Utf8Name(japanese), 255, 0));
  EXPECT_LE(fs::path(Utf8Name(name)).native().size(), 255U);
  EXPECT_TRUE(name.ends_with("辞" + marker)) << name;
  EXPECT_TRUE(name.starts_with(".a辞辞")) << name;
}

// A name fits in UTF-16 units and in UTF-8 bytes alike: under wine, NTFS's 255 units stand
// on a Unix file system's 255 bytes. 80 kanji and ".txt" are 84 units but 244 bytes.
TEST(ReplacementName, FitsInUnitsAndInBytes) {
  const std::string marker = ".goibako-thin-000000";
  for (const std::string& kanji : {std::string("辞"), std::string("𠀋")}) {
    std::string japanese;
    for (int count = 0; count < 80; ++count) japanese += kanji;
    const std::string name = Utf8Of(ReplacementName(Utf8Name(japanese + ".txt"), 255, 0));
    EXPECT_LE(name.size(), 255U) << name;
    EXPECT_LE(fs::path(Utf8Name(name)).native().size(), 255U);
    EXPECT_TRUE(name.starts_with("." + kanji)) << name;
    EXPECT_TRUE(name.ends_with(kanji + marker)) << name;
  }
}

}  // namespace
