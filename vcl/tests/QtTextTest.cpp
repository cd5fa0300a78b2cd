// The conversion of the layer's texts to Qt's and back: bytes that are no UTF-8 survive it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/qt/QtText.h"

namespace {

struct TextCase {
  std::string bytes;
  std::vector<char16_t> units;
};

const TextCase kTextCases[] = {
    {"a \xE8\xBE\x9E", {u'a', u' ', u'辞'}},
    {"\x8E\xAB\x8F\x91.txt", {0xDC8E, 0xDCAB, 0xDC8F, 0xDC91, u'.', u't', u'x', u't'}},
    // A character cut short, an overlong form, a surrogate and a code point beyond Unicode.
    {"\xE8\xBE"
     "a",
     {0xDCE8, 0xDCBE, u'a'}},
    {"\xC0\xAF", {0xDCC0, 0xDCAF}},
    {"\xED\xB2\x80", {0xDCED, 0xDCB2, 0xDC80}},
    {"\xF4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80}},
    // A replacement character that is in the name is one.
    {"\xEF\xBF\xBD", {0xFFFD}},
    // A pair whose second half looks like an escape, then an escape.
    {"\xF0\x90\xB2\x80\x80", {0xD803, 0xDC80, 0xDC80}},
};

TEST(QtText, BytesThatAreNoUtf8BecomeCodePointsOfTheirOwnAndComeBack) {
  for (const TextCase& c : kTextCases) {
    const QString text = vcl::ToQString(c.bytes);
    EXPECT_EQ(std::vector<char16_t>(text.utf16(), text.utf16() + text.size()), c.units) << c.bytes;
    EXPECT_EQ(vcl::FromQString(text), c.bytes);
  }
}

TEST(QtText, EveryTwoBytesComeBackAsTheyWere) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(vcl::FromQString(vcl::ToQString(bytes)), bytes) << first << ' ' << second;
    }
  }
}

// Typed text is UTF-8, whatever the escapes beside it.
TEST(QtText, TypedTextIsUtf8) {
  const QString typed = QString(QChar(0xDC8E)) + QString::fromUtf8("辞書");
  EXPECT_EQ(vcl::FromQString(typed), "\x8E\xE8\xBE\x9E\xE6\x9B\xB8");
}

}  // namespace
