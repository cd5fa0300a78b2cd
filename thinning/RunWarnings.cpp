/*
 * Turns what a run recorded in its summary into sentences for the person, one for each condition
 * that held. WarningsOf tests the conditions one after another and independently, so a run can
 * earn several warnings, and NotKeptList supplies the list inside the last one. The language is
 * looked up again at each choice of text, so a change halfway would mix the two. Nothing is
 * printed here: the caller receives the strings.
 */
#include "thinning/RunWarnings.h"

#include "thinning/MessageLanguage.h"

namespace {

bool InEnglish() { return CurrentMessageLanguage() == MessageLanguage::English; }

// What the replaced destination lost, listed in the person's language.
std::string NotKeptList(const AttributesNotKept& lost) {
  // The order of the rows is the order in the sentence. An attribute without a row here would go
  // unnamed in the warning.
  const struct {
    bool lost;
    const char* japanese;
    const char* english;
  } items[] = {
      {lost.Owner, "所有者とグループ", "owner and group"},
      {lost.PermissionBits, "パーミッション", "permission bits"},
      {lost.AccessList, "アクセス制御リスト", "access control list"},
      {lost.ExtendedAttributes, "拡張属性", "extended attributes"},
      {lost.Streams, "代替データストリーム", "alternate data streams"},
  };
  std::string list;
  for (const auto& item : items) {
    if (!item.lost) continue;
    // The separator goes before each item but the first: Owner and Streams lost gives "owner and
    // group, alternate data streams".
    if (!list.empty()) list += InEnglish() ? ", " : "、";
    list += InEnglish() ? item.english : item.japanese;
  }
  return list;
}

}  // namespace

// The warnings come in the order of the tests below; an empty vector means that none applied.
std::vector<std::string> WarningsOf(const ThinningSummary& summary) {
  std::vector<std::string> warnings;
  // EndOfTextAt is dereferenced next, so this test may hold only when it has a value.
  if (StoppedAtEndOfText(summary)) {
    const std::string at = std::to_string(*summary.EndOfTextAt);
    const std::string after = std::to_string(summary.BytesAfterEndOfText);
    warnings.push_back(InEnglish() ? "the input ended at a 0x1A after " + at +
                                         " bytes of the source; the " + after +
                                         " bytes after it were not thinned"
                                   : "変換元の " + at +
                                         " バイトの後にある 0x1A で入力を終えました。"
                                         "その後の " +
                                         after + " バイトは間引いていません");
  }
  // The 2047 is spelled out in both texts and does not follow the reader's limit if that changes.
  if (CutLines(summary)) {
    const std::string lines = std::to_string(summary.LongLines);
    const std::string pieces = std::to_string(summary.LongLinePieces);
    warnings.push_back(InEnglish()
                           ? lines + (summary.LongLines == 1 ? " line was" : " lines were") +
                                 " longer than 2047 bytes and thinned in " + pieces + " pieces"
                           : lines + " 行が 2047 バイトを超えていたため、" + pieces +
                                 " 個に分けて間引きました");
  }
  const std::string encoding = NameOf(summary.Encoding.Encoding);
  if (GuessedOtherThanShiftJis(summary)) {
    warnings.push_back(InEnglish() ? "the source was taken as " + encoding + " from its content"
                                   : "変換元を内容から " + encoding + " と判断しました");
  }
  // A rival counts only when the encoding was judged from the content; on any other basis this
  // warning and the next stay out.
  if (summary.Encoding.Basis == EncodingBasis::Content && summary.Encoding.CloseRival) {
    const std::string rival = NameOf(*summary.Encoding.CloseRival);
    const std::string option = EncodingOption(*summary.Encoding.CloseRival);
    warnings.push_back(InEnglish() ? "the source reads almost as well as " + rival +
                                         "; it was thinned as " + encoding + "; if it is " + rival +
                                         ", give " + option
                                   : "変換元は " + rival + " としてもほぼ同じように読めますが、" +
                                         encoding + " として間引きました。" + rival + " なら " +
                                         option + " を指定してください");
  }
  // The test is whether an offset is present, not its value, so an invalid byte at offset 0 is
  // reported too.
  if (summary.Encoding.Basis == EncodingBasis::Content && summary.Encoding.FirstInvalidAt) {
    const std::string at = std::to_string(*summary.Encoding.FirstInvalidAt);
    warnings.push_back(InEnglish()
                           ? "the source's byte at offset " + at + " is not valid " + encoding +
                                 "; it was thinned as " + encoding + " all the same"
                           : "変換元の " + at + " バイト目 (先頭を 0 として) は " + encoding +
                                 " として正しくありませんが、" + encoding + " として間引きました");
  }
  // One count covers groups and labels together. English needs the singular twice: 1 gives "group
  // or 【発 label" and "it", 3 gives "groups or 【発 labels" and "them".
  if (summary.MarkersAtTrailBytes > 0) {
    const bool one = summary.MarkersAtTrailBytes == 1;
    const std::string count = std::to_string(summary.MarkersAtTrailBytes);
    warnings.push_back(
        InEnglish()
            ? count + (one ? " ｛…｝ group or 【発 label" : " ｛…｝ groups or 【発 labels") +
                  " began at the second byte of a two-byte Shift_JIS "
                  "character; the Shift_JIS rules take " +
                  (one ? "it" : "them") + " as such all the same"
            : "Shift_JIS の 2 バイト文字の 2 バイト目から始まる ｛…｝ か 【発 が " + count +
                  " 個ありましたが、規則どおりそのまま扱いました");
  }
  // Without this guard an empty list would leave a gap in the sentence after "without its".
  if (summary.DestinationNotKept.Any()) {
    const std::string lost = NotKeptList(summary.DestinationNotKept);
    warnings.push_back(InEnglish()
                           ? "the destination file was replaced without its " + lost +
                                 ", which the file system or your rights do not let the new "
                                 "file take; it grants no one more than the old file did"
                           : "変換先ファイルを置き換えましたが、元のファイルの" + lost +
                                 "はファイルシステムか権限の都合で引き継げませんでした。"
                                 "新しいファイルが元より広く許すことはありません");
  }
  return warnings;
}
