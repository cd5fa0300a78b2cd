#include "RunWarnings.h"

#include "MessageLanguage.h"

std::vector<std::string> WarningsOf(const ThinningSummary& summary) {
  std::vector<std::string> warnings;
  if (StoppedAtEndOfText(summary)) {
    const std::string at = std::to_string(*summary.EndOfTextAt);
    const std::string after = std::to_string(summary.BytesAfterEndOfText);
    warnings.push_back(
        CurrentMessageLanguage() == MessageLanguage::English
            ? "the input ended at a 0x1A after " + at + " bytes of the source; the " + after +
                  " bytes after it were not thinned"
            : "変換元の " + at + " バイトの後にある 0x1A で入力を終えました。その後の " + after +
                  " バイトは間引いていません");
  }
  if (CutLines(summary)) {
    const std::string lines = std::to_string(summary.LongLines);
    const std::string pieces = std::to_string(summary.LongLinePieces);
    warnings.push_back(CurrentMessageLanguage() == MessageLanguage::English
                           ? lines + (summary.LongLines == 1 ? " line was" : " lines were") +
                                 " longer than 2047 bytes and thinned in " + pieces + " pieces"
                           : lines + " 行が 2047 バイトを超えていたため、" + pieces +
                                 " 個に分けて間引きました");
  }
  if (GuessedUtf8(summary)) {
    warnings.push_back(Say("変換元を内容から UTF-8 と判断しました",
                           "the source was taken as UTF-8 from its content"));
  }
  return warnings;
}
