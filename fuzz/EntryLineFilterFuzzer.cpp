// Hands arbitrary bytes to the entry line filter as one line, with both pronunciation
// settings, in every format and with every scan kernel, and checks what must hold for
// every line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "thinning/rules/EntryLineFilter.h"
#include "thinning/scan/Scan.h"

namespace {

using dictionary_format::kSeparator;
constexpr std::size_t kNone = std::string_view::npos;

struct Filtered {
  bool kept = false;
  std::string text;  // when kept
};

// The output buffer is exactly as long as the line, so that AddressSanitizer catches any
// write past it.
Filtered Filter(std::string_view line, const DictionaryFormat& format, bool keepPronunciation) {
  const auto output = std::make_unique<char[]>(line.size());
  const FilteredLine filtered = FilterEntryLine(output.get(), line, format, keepPronunciation);
  if (!filtered.Kept) return {};
  Require(filtered.Length <= line.size(), "the output is never longer than the line");
  return {true, std::string(output.get(), filtered.Length)};
}

void Check(std::string_view line, const DictionaryFormat& format) {
  const std::string_view groupOpen = format.GroupOpen;
  const std::string_view groupClose = format.GroupClose;
  const std::string_view hatsuLabel = format.LabelStart;
  const auto filter = [&](std::string_view text, bool keep) { return Filter(text, format, keep); };
  const Filtered keeping = filter(line, true);
  const Filtered dropping = filter(line, false);

  Require(keeping.kept, "with pronunciation lines kept, no line is dropped");
  Require(IsSubsequence(std::string_view(keeping.text), line), "the output only leaves bytes out");
  if (line.ends_with('\n')) Require(keeping.text.ends_with('\n'), "a kept line keeps its line end");

  const std::size_t separator = line.find(kSeparator);
  if (separator == kNone) {
    Require(keeping.text == line && dropping.kept && dropping.text == line,
            "a line without separator is kept unchanged");
    return;
  }
  const std::size_t bodyStart = separator + kSeparator.size();
  const std::string_view body = line.substr(bodyStart);
  Require(std::string_view(keeping.text).substr(0, bodyStart) == line.substr(0, bodyStart),
          "everything up to and including the first separator is unchanged");
  if (dropping.kept) {
    Require(dropping.text == keeping.text, "the pronunciation setting changes no kept line");
  } else {
    Require(Contains(body, hatsuLabel), "only a line whose body holds 【発 is dropped");
  }
  // Where a marker stands depends on the characters before it in EUC-JP: the rest of the
  // checks cut the line, which holds only where a marker may begin at any byte.
  if (format.MarkersAtCharacterStarts) return;

  const std::size_t open = body.find(groupOpen);
  const std::size_t close = open == kNone ? kNone : body.find(groupClose, open + groupOpen.size());
  if (close == kNone) {
    // No ｛ has a ｝ after it: nothing is removed, and every 【発 in the body is seen.
    Require(keeping.text == line, "a body without a whole group is unchanged");
    Require(dropping.kept != Contains(body, hatsuLabel),
            "a body without a whole group is dropped exactly when it holds 【発");
    return;
  }

  // The first group goes whole, the byte after it is copied unexamined, and what follows
  // is filtered as a body of its own.
  const std::size_t afterGroup = close + groupClose.size();
  const std::string before(line.substr(0, bodyStart + open));
  const std::string unexamined(body.substr(afterGroup, 1));
  const std::string rest =
      std::string(kSeparator) + std::string(body.substr(afterGroup + unexamined.size()));
  const Filtered restKeeping = filter(rest, true);
  Require(keeping.text == before + unexamined + restKeeping.text.substr(kSeparator.size()),
          "a group is removed whole and the rest is filtered on its own");
  const bool labelBeforeGroup = Contains(body.substr(0, open), hatsuLabel);
  Require(dropping.kept == (!labelBeforeGroup && filter(rest, false).kept),
          "only a 【発 outside a removed group, not right after one, drops the line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The line is read where libFuzzer put it, with nothing behind it: a read past its end
  // is caught.
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  for (const ScanKernel& kernel : AvailableScanKernels()) {
    UseScanKernel(kernel);
    Check(line, kShiftJisFormat);
    Check(line, kUtf8Format);
    Check(line, kEucJpFormat);
  }
  return 0;
}
