/*
 * Turns an encoding decision into a ThinningError whose message, in the current message language,
 * says what the source seems to be and how to go on. RefuseUnthinnable returns for the three
 * encodings that can be thinned and sorts the others: UTF-16, UTF-32 and ISO-2022-JP have to be
 * saved again, while foreign or unrecognised text can still be forced through with an encoding
 * option. RefuseLateDecision covers a stream that had lines thinned before its encoding was known.
 */
#include "thinning/encoding/EncodingRefusal.h"

#include "thinning/MessageLanguage.h"
#include "thinning/ThinningError.h"

namespace {

// Offers no option to go on regardless, unlike RefuseForeign: saving the text again is the only
// way this message gives.
std::string SaveAgainAs(const char* found, const std::string& sourceName) {
  return Say("変換元ファイルは ", "the source file is ") + std::string(found) +
         Say(" のテキストなので間引けません。Shift_JIS、EUC-JP か UTF-8 で保存し直してください: ",
             " text, which cannot be thinned; save it as Shift_JIS, EUC-JP or UTF-8: ") +
         sourceName;
}

// The encoding of those the run thins that reads text of `found` byte for byte as it
// stands: its characters' starts and lengths alike, where an encoding has them.
TextEncoding ByteForByte(TextEncoding found) {
  switch (found) {
    case TextEncoding::Gbk:
    case TextEncoding::Gb18030:
    case TextEncoding::EucKr:
      return TextEncoding::EucJp;
    case TextEncoding::ChineseInUtf8:
    case TextEncoding::KoreanInUtf8:
      return TextEncoding::Utf8;
    // Big5, Latin-1 and Windows-1252 end here.
    default:
      return TextEncoding::ShiftJis;
  }
}

// The language that text in `found` was taken for, in the message language.
std::string LanguageOf(TextEncoding found) {
  switch (found) {
    case TextEncoding::EucKr:
    case TextEncoding::KoreanInUtf8:
      return Say("韓国語", "Korean");
    case TextEncoding::Latin1:
    case TextEncoding::Windows1252:
      return Say("ヨーロッパの言語", "European");
    // GBK, GB18030, Big5 and Chinese in UTF-8 end here. A foreign encoding added to
    // RefuseUnthinnable needs its own case above, or its text is called Chinese.
    default:
      return Say("中国語", "Chinese");
  }
}

[[noreturn]] void RefuseForeign(TextEncoding found, const std::string& sourceName) {
  const std::string language = LanguageOf(found);
  const std::string encoding = NameOf(found);
  const std::string option = EncodingOption(ByteForByte(found));
  // Each language has its whole sentence rather than pieces through Say, because the order
  // differs: English names the language before the encoding, Japanese the encoding first.
  throw ThinningError(
      CurrentMessageLanguage() == MessageLanguage::English
          ? "this looks like " + language + " text in " + encoding +
                "; this tool thins Japanese dictionaries; to thin it byte for byte anyway, "
                "give " +
                option + ": " + sourceName
          : "変換元ファイルは " + encoding + " で書かれた" + language +
                "のテキストのようです。このツールは日本語の辞書を間引きます。それでも 1 "
                "バイトずつ間引くには、コマンドラインで " +
                option + " を指定してください: " + sourceName);
}

}  // namespace

void RefuseUnthinnable(const EncodingDecision& decision, const std::string& sourceName) {
  switch (decision.Encoding) {
    case TextEncoding::ShiftJis:
    case TextEncoding::Utf8:
    case TextEncoding::EucJp:
      return;
    case TextEncoding::Utf16:
    case TextEncoding::Utf32:
      throw ThinningError(SaveAgainAs(NameOf(decision.Encoding), sourceName));
    case TextEncoding::Iso2022Jp:
      throw ThinningError(SaveAgainAs("ISO-2022-JP (JIS)", sourceName));
    case TextEncoding::Gbk:
    case TextEncoding::Gb18030:
    case TextEncoding::Big5:
    case TextEncoding::EucKr:
    case TextEncoding::ChineseInUtf8:
    case TextEncoding::KoreanInUtf8:
    case TextEncoding::Latin1:
    case TextEncoding::Windows1252:
      // Does not return, so no break is needed before the next case.
      RefuseForeign(decision.Encoding, sourceName);
    case TextEncoding::Unrecognised:
      break;
  }
  // Reached by Unrecognised and by a value without a case above, so an encoding added to the
  // enumeration is refused until it is listed as one the run thins.
  throw ThinningError(
      Say("変換元ファイルは Shift_JIS、EUC-JP、UTF-8 のどのテキストとしても正しくないので"
          "間引きません。Shift_JIS として 1 バイトずつ間引くには、コマンドラインで "
          "--encoding=shift_jis を指定してください: ",
          "the source file is not valid as Shift_JIS, EUC-JP or UTF-8 text, so it is not "
          "thinned; to thin it byte for byte as Shift_JIS anyway, give the command line "
          "--encoding=shift_jis: ") +
      sourceName);
}

void RefuseLateDecision(const EncodingDecision& decision, std::uint64_t dependentLine,
                        const std::string& sourceName) {
  const std::string encoding = NameOf(decision.Encoding);
  const std::string line = std::to_string(dependentLine);
  // Either option settles the encoding from the start. The decided encoding is named as it is,
  // without ByteForByte, so `decision` has to be one the run thins, and other than Shift_JIS, or
  // the same option would be offered twice.
  const std::string options = EncodingOption(TextEncoding::ShiftJis) + Say(" か ", " or ") +
                              EncodingOption(decision.Encoding);
  throw ThinningError(
      CurrentMessageLanguage() == MessageLanguage::English
          ? "the encoding of " + sourceName + " showed only later to be " + encoding +
                ", after line " + line +
                " had been thinned as Shift_JIS, which thins otherwise in " + encoding + "; give " +
                options
          : sourceName + " の文字コードは後になって " + encoding + " とわかりましたが、" + line +
                " 行目をすでに Shift_JIS として間引いていました。この行は " + encoding +
                " では間引き方が変わります。" + options + " を指定してください");
}
