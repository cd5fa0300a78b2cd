// A stream whose start shows only ASCII: its encoding is decided where the first byte
// beyond ASCII comes, and a decision that the text already thinned contradicts is refused.

#include <gtest/gtest.h>

#include <string>

#include "testing/CaseName.h"
#include "testing/ErrorOf.h"
#include "testing/EucJpText.h"
#include "testing/ReferenceThinning.h"
#include "testing/ShiftJis.h"
#include "testing/StringStreams.h"
#include "testing/Utf8Text.h"

namespace {

const ThinningOptions kDeletePronunciation{false, 0};

// ASCII entries filling more than the start that is read before anything is written.
std::string AsciiEntries() {
  std::string text;
  while (text.size() < kFirstBlockSize + 1000) text += "#w : an English entry\r\nab c : z\r\n";
  return text;
}

struct LaterText {
  const char* name;
  std::string entries;
  const DictionaryFormat& format;
  TextEncoding encoding;
};

// Keeps the test list readable: a row is shown by its name, not its bytes.
void PrintTo(const LaterText& row, std::ostream* out) { *out << row.name; }

const LaterText kLaterTexts[] = {
    {"Utf8",
     utf8::kLeadMark + "dog : \xE7\x8A\xAC" + utf8::kOpen + "\xE3\x81\x84" + utf8::kClose + "\r\n" +
         utf8::kLeadMark + "dog : " + utf8::kPronunciation + "\r\n",
     kUtf8Format, TextEncoding::Utf8},
    {"EucJp",
     eucjp::kLeadMark + "dog : " + eucjp::kInu + eucjp::kOpen + eucjp::kYomi + eucjp::kClose +
         "\r\n" + eucjp::kLeadMark + "dog : " + eucjp::kPronunciation + "\r\n",
     kEucJpFormat, TextEncoding::EucJp},
    {"ShiftJis",
     sjis::kLeadMark + "dog : " + sjis::kInu + sjis::kOpen + "\x82\xA2\x82\xCA" + sjis::kClose +
         "\r\n" + sjis::kLeadMark + "dog : " + sjis::kPronunciation + "\r\n",
     kShiftJisFormat, TextEncoding::ShiftJis},
};

class StreamEncodingTest : public testing::TestWithParam<LaterText> {};

TEST_P(StreamEncodingTest, DecidesWhereTheFirstByteBeyondAsciiComes) {
  const LaterText& later = GetParam();
  const std::string text = AsciiEntries() + later.entries + AsciiEntries();
  for (const std::size_t chunk : {std::string::npos, std::size_t{4093}}) {
    const ThinnedText thinned = ThinSource(text, kDeletePronunciation, kDefaultBlockSize, chunk);
    EXPECT_EQ(thinned.text, ReferenceThinning(text, kDeletePronunciation, later.format));
    EXPECT_EQ(thinned.summary.Encoding.Encoding, later.encoding);
    EXPECT_EQ(thinned.summary.Encoding.Basis, EncodingBasis::Content);
  }
}

// "x :y" keeps its headword in UTF-8 and EUC-JP, whose lead mark is its first byte, and
// drops it in Shift_JIS, whose lead mark is its first two.
TEST_P(StreamEncodingTest, RefusesADecisionThatALineThinnedAlreadyContradicts) {
  const LaterText& later = GetParam();
  const std::string text = "x :y\r\n" + AsciiEntries() + later.entries;
  const std::string error = ErrorOf([&] { ThinSource(text, kDeletePronunciation); });
  if (later.encoding == TextEncoding::ShiftJis) {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find("--encoding=shift_jis"), std::string::npos) << error;
    EXPECT_NE(error.find("1 行目"), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, StreamEncodingTest, testing::ValuesIn(kLaterTexts), CaseName());

TEST(StreamEncoding, RefusesWhatComesLaterInAnEncodingTheRunCannotThin) {
  const std::string latin1 =
      "caf\xE9 : cr\xE8me br\xFBl\xE9"
      "e, na\xEF"
      "ve r\xE9sum\xE9\r\n";
  const std::string iso2022 = "dog : \x1B$B8\x24\x1B(B\r\n";
  EXPECT_NE(ErrorOf([&] { ThinSource(AsciiEntries() + latin1, {}); }).find("--encoding=shift_jis"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { ThinSource(AsciiEntries() + iso2022, {}); }).find("ISO-2022-JP"),
            std::string::npos);
}

TEST(StreamEncoding, AsciiToTheEndIsShiftJis) {
  const std::string text = "x :y\r\n" + AsciiEntries();
  const ThinnedText thinned = ThinSource(text, {});
  EXPECT_EQ(thinned.text, ReferenceThinning(text, {}, kShiftJisFormat));
  EXPECT_EQ(thinned.summary.Encoding.Basis, EncodingBasis::AsciiOnly);
}

// Gives `text` in one read, then fails every read.
class SourceFailingAfter : public ByteSource {
 public:
  explicit SourceFailingAfter(std::string text) : text_(std::move(text)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (given_) throw ThinningError("read again");
    given_ = true;
    return text_.copy(buffer, size);
  }
  bool EndsByItself() const override { return false; }

 private:
  std::string text_;
  bool given_ = false;
};

// A pipe that has sent a 0x1A and stays open is not waited on: the decision is taken from
// what came before it.
TEST(StreamEncoding, DecidesFromWhatCameOnceAnEndOfTextCame) {
  const std::string entries = utf8::kLeadMark + "dog : \xE7\x8A\xAC\r\n";
  SourceFailingAfter source(entries + "\x1A" + "more");
  const StartBytes start = ReadStartBytes(source);
  EXPECT_TRUE(start.TextEnded);
  const auto encoding = DecideEncoding(start.Bytes, !start.TextEnded, EncodingChoice::Auto);
  ASSERT_TRUE(encoding.has_value());
  EXPECT_EQ(encoding->Encoding, TextEncoding::Utf8);
  StringSink sink;
  ASSERT_EQ(ErrorOf([&] { ThinText(start.Bytes, source, sink, encoding, {}, "source"); }), "");
  EXPECT_EQ(sink.text, entries);
}

}  // namespace
