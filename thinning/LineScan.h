#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ByteSearch.h"
#include "DictionaryFormat.h"
#include "StreamSizes.h"
#include "ThinningOptions.h"
#include "ThinningSummary.h"

// What the one-pass scan made of the line at the front of the buffered text.
struct ScannedLine {
  enum class Outcome {
    Slow,  // a rare case: the line goes through the reader, the headword test and the filter
    Kept,
    DroppedForWords,
    DroppedForNoHeadwordEnd,
    DroppedForPronunciation,
  };
  Outcome Result = Outcome::Slow;
  std::size_t Consumed = 0;  // buffered bytes the line took, its LF or CR LF included
  std::size_t Length = 0;    // when kept: of the output, its CR LF included
  std::size_t GroupsRemoved = 0;
};

// How much of the buffered text the one-pass scan took, and what it wrote.
struct ScannedLines {
  std::size_t Consumed = 0;
  std::size_t Written = 0;
};

// The lines at the front of the buffered text, each examined and written in one pass,
// until a line needs the long way or the output has no room for another line; counted in
// `summary`.
using LineScanFunction = ScannedLines (*)(char* output, std::size_t room, std::string_view text,
                                          const DictionaryFormat& format,
                                          const ThinningOptions& options, ThinningSummary& summary);

namespace line_scan {

inline bool StartsWith(const char* at, std::size_t size, std::string_view marker) {
  if (marker.size() > size) return false;
  for (std::size_t k = 0; k < marker.size(); ++k) {
    if (at[k] != marker[k]) return false;
  }
  return true;
}

// The bits of a step's mask below its first line end; all of them when it has none.
inline std::uint64_t BeforeFirst(std::uint64_t lineEnds) { return (lineEnds & (0 - lineEnds)) - 1; }

inline std::size_t Lowest(std::uint64_t mask) {
  return static_cast<std::size_t>(std::countr_zero(mask));
}

// The same rules as TestHeadword and FilterEntryLine, with the same line end as
// TextLineReader, for a line that lies whole in `text` with its LF (or CR LF) within a
// piece. Each step of the kernel's width is classified into masks of the bytes that
// matter (line ends, and spaces in the head, the first two bytes of ｛ and 【発 in the
// body, of ｝ in a group), and the set bits are walked in order: the line end, the
// headword, the separator and the markers come out of the same steps. The head and body
// are stored to the output step by step as they are scanned; after a group the scan
// starts a new step at the group's end, so that each step is stored at one offset.
//
// Everything else is Slow, and nothing is consumed: a CR that is not right before the
// line's LF, a line that does not end within a piece, or within `text` short of one step
// (the text's last line, whose end the reader must still find), a ｛ with no ｝ after it,
// a separator inside the lead mark, a marker that may run past `text`. No 0x1A is ever
// buffered. `output` must have room for kMaxLinePiece + kScanOverrun bytes.
template <class Kernel, const DictionaryFormat& format>
[[gnu::always_inline]] inline ScannedLine ScanLine(char* output, std::string_view text,
                                                   const ThinningOptions& options) {
  using Outcome = ScannedLine::Outcome;
  constexpr std::size_t kWidth = Kernel::kWidth;
  constexpr std::size_t kNone = std::string_view::npos;
  constexpr std::size_t kReach = std::max({std::string_view(" : ").size(), format.GroupOpen.size(),
                                           format.GroupClose.size(), format.LabelStart.size()});
  const char* const at = text.data();
  const std::size_t available = text.size();
  if (available < kWidth + 1) return {};
  // Steps start no later than here: they read one byte past their width.
  const std::size_t lastStep = std::min(kMaxLinePiece - 1, available - kWidth - 1);

  const BytePair open{format.GroupOpen[0], format.GroupOpen[1]};
  const BytePair label{format.LabelStart[0], format.LabelStart[1]};
  const BytePair close{format.GroupClose[0], format.GroupClose[1]};
  const bool keep = options.KeepPronunciation;

  // Where the line ends, in the step at p whose line end mask is `lineEnds`; kNone when
  // the reader must decide: a piece ends first, or the CR is not followed by an LF.
  const auto lineEndIn = [&](std::size_t p, std::uint64_t lineEnds) {
    const std::size_t lineEnd = p + Lowest(lineEnds);
    if (lineEnd >= kMaxLinePiece) return kNone;
    if (at[lineEnd] == '\r' && at[lineEnd + 1] != '\n') return kNone;
    return lineEnd;
  };
  const auto consumedBy = [&](std::size_t lineEnd) {
    return lineEnd + (at[lineEnd] == '\r' ? 2 : 1);
  };
  // A line found to be dropped in the step at p, whose line ends are `lineEnds`: only its
  // end is still looked for.
  const auto drop = [&](Outcome why, std::size_t p, std::uint64_t lineEnds) -> ScannedLine {
    while (lineEnds == 0) {
      p += kWidth;
      if (p > lastStep) return {};
      lineEnds = Kernel::EitherMask(at + p, '\n', '\r');
    }
    const std::size_t lineEnd = lineEndIn(p, lineEnds);
    if (lineEnd == kNone) return {};
    return {why, consumedBy(lineEnd), 0, 0};
  };
  const auto kept = [&](std::size_t lineEnd, std::size_t removed, std::size_t groups) {
    if (lineEnd == kNone) return ScannedLine{};
    const std::size_t length = lineEnd - removed;
    output[length] = '\r';
    output[length + 1] = '\n';
    return ScannedLine{Outcome::Kept, consumedBy(lineEnd), length + 2, groups};
  };
  // The first whole ｝ from `from` on, on the line; kNone when there is none.
  const auto groupClose = [&](std::size_t from) {
    for (std::size_t p = from;; p += kWidth) {
      if (p > lastStep) return kNone;
      const std::uint64_t lineEnds = Kernel::EitherMask(at + p, '\n', '\r');
      for (std::uint64_t closes = Kernel::PairMask(at + p, close, close) & BeforeFirst(lineEnds);
           closes != 0; closes &= closes - 1) {
        const std::size_t k = p + Lowest(closes);
        if (k + kReach > available) return kNone;
        if (StartsWith(at + k, available - k, format.GroupClose)) return k;
      }
      if (lineEnds != 0) return kNone;
    }
  };

  // The head: the headword test on the spaces from the lead mark on, and the separator.
  const std::size_t lead = format.LeadMarkLengths[static_cast<unsigned char>(at[0])];
  bool headwordEnded = false;
  int wordBreaks = 0;
  std::size_t separator = kNone;
  for (std::size_t p = 0; separator == kNone; p += kWidth) {
    if (p > lastStep) return {};
    const char* const step = at + p;
    const std::uint64_t lineEnds = Kernel::EitherMask(step, '\n', '\r');
    Kernel::Copy(output + p, step);
    for (std::uint64_t spaces = Kernel::EitherMask(step, ' ', ' ') & BeforeFirst(lineEnds);
         spaces != 0; spaces &= spaces - 1) {
      const std::size_t i = p + Lowest(spaces);
      if (i + kReach > available) return {};
      const char after = at[i + 1];
      const bool isSeparator = after == ':' && at[i + 2] == ' ';
      if (i < lead) {
        if (isSeparator) return {};
        continue;
      }
      if (!headwordEnded) {
        if (after == ':' || after == '{') {
          headwordEnded = true;
        } else if (after != ' ' && ++wordBreaks > options.MaxExtraWords) {
          return drop(Outcome::DroppedForWords, p, lineEnds);
        }
      }
      if (headwordEnded && isSeparator) {
        separator = i;
        break;
      }
    }
    if (separator == kNone && lineEnds != 0) {
      if (!headwordEnded) return drop(Outcome::DroppedForNoHeadwordEnd, p, lineEnds);
      return kept(lineEndIn(p, lineEnds), 0, 0);  // no separator: kept as it is
    }
  }

  // The body: every ｛…｝ left out, a 【発 drops the line unless labels are kept.
  std::size_t removed = 0;  // input position - output position
  std::size_t groups = 0;
  // The front of a step that is not body: the separator, where the body's first step
  // starts, as it may not be stored yet; the first byte right after a group.
  std::uint64_t unexamined = 0b111;
  for (std::size_t p = separator;;) {
    if (p > lastStep) return {};
    const char* const step = at + p;
    const std::uint64_t lineEnds = Kernel::EitherMask(step, '\n', '\r');
    Kernel::Copy(output + p - removed, step);
    std::uint64_t markers =
        Kernel::PairMask(step, open, keep ? open : label) & BeforeFirst(lineEnds) & ~unexamined;
    unexamined = 0;
    for (; markers != 0; markers &= markers - 1) {
      const std::size_t i = p + Lowest(markers);
      if (i + kReach > available) return {};
      if (StartsWith(at + i, available - i, format.GroupOpen)) {
        const std::size_t end = groupClose(i + format.GroupOpen.size());
        if (end == kNone) return {};
        ++groups;
        const std::size_t resume = end + format.GroupClose.size();
        removed += resume - i;
        // The byte right after a removed group is copied without being examined.
        p = resume;
        unexamined = 1;
        break;
      }
      if (!keep && StartsWith(at + i, available - i, format.LabelStart)) {
        return drop(Outcome::DroppedForPronunciation, p, lineEnds);
      }
    }
    if (unexamined != 0) continue;
    if (lineEnds != 0) return kept(lineEndIn(p, lineEnds), removed, groups);
    p += kWidth;
  }
}

// ScanLine on line after line; `room` is what `output` holds.
template <class Kernel, const DictionaryFormat& format>
[[gnu::always_inline]] inline ScannedLines ScanLines(char* output, std::size_t room,
                                                     std::string_view text,
                                                     const ThinningOptions& options,
                                                     ThinningSummary& summary) {
  using Outcome = ScannedLine::Outcome;
  ScannedLines done;
  while (done.Written + kMaxLinePiece + kScanOverrun <= room) {
    const ScannedLine line =
        ScanLine<Kernel, format>(output + done.Written, text.substr(done.Consumed), options);
    if (line.Result == Outcome::Slow) break;
    done.Consumed += line.Consumed;
    ++summary.LinesRead;
    switch (line.Result) {
      case Outcome::Kept:
        ++summary.LinesKept;
        summary.GroupsRemoved += line.GroupsRemoved;
        done.Written += line.Length;
        break;
      case Outcome::DroppedForWords:
        ++summary.DroppedForWords;
        break;
      case Outcome::DroppedForNoHeadwordEnd:
        ++summary.DroppedForNoHeadwordEnd;
        break;
      case Outcome::DroppedForPronunciation:
        ++summary.DroppedForPronunciation;
        break;
      case Outcome::Slow:
        break;
    }
  }
  return done;
}

// ScanLines for the format given at run time, compiled for each format, so that the
// markers are constants of the scan.
template <class Kernel>
[[gnu::always_inline]] inline ScannedLines ScanLinesIn(const DictionaryFormat& format, char* output,
                                                       std::size_t room, std::string_view text,
                                                       const ThinningOptions& options,
                                                       ThinningSummary& summary) {
  if (&format == &kUtf8Format) {
    return ScanLines<Kernel, kUtf8Format>(output, room, text, options, summary);
  }
  return ScanLines<Kernel, kShiftJisFormat>(output, room, text, options, summary);
}

}  // namespace line_scan
