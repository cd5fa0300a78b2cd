#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "thinning/DictionaryFormat.h"
#include "thinning/StreamSizes.h"
#include "thinning/ThinningOptions.h"
#include "thinning/ThinningSummary.h"
#include "thinning/scan/Scan.h"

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
  std::size_t MarkersAtTrailBytes = 0;  // as FilteredLine tells them
};

namespace line_scan {

// The bits of a step's mask below its first line end; all of them when it has none.
inline unsigned BeforeFirst(unsigned lineEnds) { return (lineEnds & (0 - lineEnds)) - 1; }

// The bits of a mask from its lowest set one on.
inline unsigned FromLowest(unsigned mask) { return 0 - (mask & (0 - mask)); }

// Through unsigned, which the compiler knows needs no sign extension.
inline std::size_t Lowest(unsigned mask) { return static_cast<unsigned>(std::countr_zero(mask)); }

// How many bytes of text a line needs from the start of a step on: the step reads up to
// its kWidth-th byte, a space or a marker found in it as far as its longest spelling
// starts.
template <class Kernel, const DictionaryFormat& format>
inline constexpr std::size_t kLookahead = Kernel::kWidth - 1 +
                                          std::max({dictionary_format::kSeparator.size(),
                                                    format.GroupOpen.size(),
                                                    format.GroupClose.size(),
                                                    format.LabelStart.size()});

// Whether the marker whose first two bytes a pair mask found at `at` is whole there.
inline bool RestOf(const char* at, std::string_view marker) {
  for (std::size_t k = 2; k < marker.size(); ++k) {
    if (at[k] != marker[k]) return false;
  }
  return true;
}

// 1 when the Shift_JIS marker at byte k of the line stands at the second byte of a
// two-byte character; looked at only where a marker acted.
template <const DictionaryFormat& format>
inline std::size_t AtTrailByte(const char* line, std::size_t k) {
  if constexpr (format.CountsMarkersAtTrailBytes) return shift_jis::IsTrailByte(line, k) ? 1 : 0;
  return 0;
}

// The same rules as TestHeadword and FilterEntryLine, with the same line end as
// TextLineReader, for the line at `at`, whose steps start no later than `lastStep`. Each
// step of the kernel's width is classified into masks of the bytes that matter (line ends,
// and spaces in the head, the first two bytes of ｛ and 【発 in the body, of ｝ in a group),
// and the set bits are walked in order: the line end, the headword, the separator and the
// markers come out of the same steps. The head and body are stored to the output step by
// step as they are scanned; the body goes on in the step of the separator, and after a
// group with a step from the group's end on, stored at the new offset.
//
// In EUC-JP a marker counts only where a character begins, which each step of the body
// tells from its bytes of the two-byte set and the steps before it; a body with a single
// shift (8E, 8F) takes the reader's way.
//
// Everything else is Slow, and nothing is consumed: a CR that is not right before the
// line's LF, a line that does not end in a step that ends within a piece, or short of
// kLookahead bytes before the text's end (the text's last line, whose end the reader must
// still find), a ｛ with no ｝ after it, a space inside the lead mark. No 0x1A is ever
// buffered. `output` must have room for kMaxLinePiece + kScanOverrun bytes; `keep` keeps
// the lines with a 【発.
template <class Kernel, const DictionaryFormat& format, bool keep>
[[gnu::always_inline]] inline ScannedLine ScanLine(char* output, const char* at,
                                                   std::size_t lastStep, int maxExtraWords) {
  using Outcome = ScannedLine::Outcome;
  constexpr std::size_t kWidth = Kernel::kWidth;
  static constexpr char kCrLfBytes[] = {'\r', '\n'};
  constexpr std::uint16_t kCrLf = std::bit_cast<std::uint16_t>(kCrLfBytes);

  const BytePair open{format.GroupOpen[0], format.GroupOpen[1]};
  const BytePair label{format.LabelStart[0], format.LabelStart[1]};
  const BytePair close{format.GroupClose[0], format.GroupClose[1]};

  // How many bytes of the line the removed groups took: the byte at input position p goes
  // to output + (p - removed). Never a pointer before `output`, which would be undefined.
  std::size_t removed = 0;

  // The line, which ends in the step at q whose line end mask is `lineEnds`, with what
  // came of it; Slow when the CR is not followed by an LF, which the reader decides on. A
  // kept line gets its CR LF.
  const auto ended = [&](Outcome outcome, std::size_t q, unsigned lineEnds, std::size_t groups,
                         std::size_t atTrailBytes) -> ScannedLine {
    const std::size_t lineEnd = q + Lowest(lineEnds);
    // Both bytes looked at in one load: a CR LF, as the dictionaries' lines mostly end,
    // is one comparison, an LF alone two.
    std::uint16_t both;
    std::memcpy(&both, at + lineEnd, sizeof both);
    std::size_t consumed;
    if (both == kCrLf) [[likely]] {
      consumed = lineEnd + 2;
    } else if (at[lineEnd] == '\n') {
      consumed = lineEnd + 1;
    } else [[unlikely]] {
      return {};
    }
    if (outcome != Outcome::Kept) return {outcome, consumed, 0, 0, atTrailBytes};
    std::memcpy(output + (lineEnd - removed), &kCrLf, sizeof kCrLf);
    return {Outcome::Kept, consumed, lineEnd - removed + 2, groups, atTrailBytes};
  };
  // A line found to be dropped in the step at q, whose line ends are `lineEnds`: only
  // its end is still looked for.
  const auto drop = [&](Outcome why, std::size_t q, unsigned lineEnds,
                        std::size_t atTrailBytes = 0) -> ScannedLine {
    while (lineEnds == 0) {
      q += kWidth;
      if (q > lastStep) [[unlikely]]
        return {};
      lineEnds = Kernel::EitherMask(at + q, '\n', '\r');
    }
    return ended(why, q, lineEnds, 0, atTrailBytes);
  };

  // The head: the headword test on the spaces from the lead mark on, and the separator.
  std::size_t q = 0;
  unsigned lineEnds = Kernel::EitherMask(at, '\n', '\r');
  unsigned spaces = Kernel::EitherMask(at, ' ', ' ') & BeforeFirst(lineEnds);
  Kernel::Copy(output, at);
  // A lead mark of one length whatever the byte (Shift_JIS) is a constant of the scan.
  constexpr bool kOneLeadLength =
      std::ranges::all_of(format.LeadMarkLengths,
                          [](unsigned char length) { return length == format.LeadMarkLengths[0]; });
  const std::size_t leadLength = kOneLeadLength
                                     ? format.LeadMarkLengths[0]
                                     : format.LeadMarkLengths[static_cast<unsigned char>(at[0])];
  // A space there is rare, and the reader's way tells whether it starts the separator.
  const unsigned inLead = (1U << leadLength) - 1;
  if ((spaces & inLead) != 0) [[unlikely]]
    return {};
  bool headwordEnded = false;
  int wordBreaks = 0;
  // The bits of the separator's step from the separator on, once it is found.
  unsigned fromSeparator = 0;
  bool separated = false;
  for (;;) {
    for (; spaces != 0; spaces &= spaces - 1) {
      const std::size_t i = q + Lowest(spaces);
      const char after = at[i + 1];
      if (after == dictionary_format::kSeparatorColon) {
        if (at[i + 2] == dictionary_format::kSeparator[2]) {
          fromSeparator = FromLowest(spaces);
          separated = true;
          break;
        }
        headwordEnded = true;
      } else if (after == dictionary_format::kTagOpen) {
        headwordEnded = true;
      } else if (!headwordEnded && after != ' ' && ++wordBreaks > maxExtraWords) {
        return drop(Outcome::DroppedForWords, q, lineEnds);
      }
    }
    if (separated) break;
    if (lineEnds != 0) {
      if (!headwordEnded) return drop(Outcome::DroppedForNoHeadwordEnd, q, lineEnds);
      return ended(Outcome::Kept, q, lineEnds, 0, 0);  // no separator: kept as it is
    }
    q += kWidth;
    if (q > lastStep) [[unlikely]]
      return {};
    lineEnds = Kernel::EitherMask(at + q, '\n', '\r');
    spaces = Kernel::EitherMask(at + q, ' ', ' ') & BeforeFirst(lineEnds);
    Kernel::Copy(output + q, at + q);
  }

  // The body: every ｛…｝ left out, a 【発 drops the line unless labels are kept.
  constexpr bool kAtCharacterStarts = format.MarkersAtCharacterStarts;
  // A marker counts where a character begins. Each step's bytes of the two-byte set are
  // found as it is examined (`set`: its bytes from 0x80 up, once no other such byte is
  // among them), false for Slow on a single shift; where they begin characters is worked
  // out only in a step that holds a marker's first bytes.
  const auto twoByteSet = [&](std::size_t step, unsigned& set) {
    if constexpr (kAtCharacterStarts) {
      // Any byte from 0x80 up that is not of the set: a single shift (8E, 8F), or a byte
      // that is not EUC-JP. Also past the line's end: the reader's way is right for any line.
      if (Kernel::RangeMask(at + step, 0x80, 0xA0) != 0) return false;
      set = Kernel::HighMask(at + step);
    }
    return true;
  };
  // The set of the last step before the one examined whose bytes are not all of the set
  // (`lastRuns`; 0 where a character ended right before the step): the run of set bytes
  // it ends pairs up from its start, and the whole steps of set bytes after it, of an even
  // length, change nothing.
  constexpr unsigned kAllSet = kWidth == 32 ? ~0U : (1U << kWidth) - 1;
  const auto runsAfter = [](unsigned set, unsigned lastRuns) {
    return set == kAllSet ? lastRuns : set;
  };
  // Where characters begin among the bytes of a step whose set is `set` (only the set's
  // bits of the result mean anything): the two steps' sets side by side, a carry through
  // each run that starts at an even bit clears it, which tells those runs from the ones
  // that start at odd bits.
  const auto startsFor = [](unsigned set, unsigned lastRuns) {
    static_assert(kWidth % 2 == 0 && kWidth <= 32);
    constexpr std::uint64_t kEvenBits = 0x5555555555555555;
    const std::uint64_t bits = (std::uint64_t{set} << kWidth) | lastRuns;
    const std::uint64_t runStarts = bits & ~(bits << 1);
    const std::uint64_t fromEven = bits & ~(bits + (runStarts & kEvenBits));
    return static_cast<unsigned>((fromEven ^ ~kEvenBits) >> kWidth);
  };
  // Those of `candidates` where a character begins, in a step whose set is `set`; its
  // `starts` are kept for the ｝ looked for in the same step.
  const auto atStarts = [&](unsigned candidates, unsigned set, unsigned lastRuns,
                            unsigned& starts) {
    if constexpr (kAtCharacterStarts) {
      if (candidates != 0) {
        starts = startsFor(set, lastRuns);
        return candidates & starts;
      }
    }
    return candidates;
  };
  // The separator, all ASCII, ends any character before the body.
  unsigned lastRuns = 0;
  std::size_t groups = 0;
  std::size_t atTrailBytes = 0;
  // The bits of the step at q that may start a marker: not the head's, nor the byte
  // right after a removed group, which is copied without being examined.
  unsigned examined = fromSeparator;
  for (;;) {
    // The step at q is classified for line ends and stored already. Its markers are
    // found in one place, so that the kernel's constants are set up once a line.
    unsigned set = 0;
    if (!twoByteSet(q, set)) [[unlikely]]
      return {};
    unsigned starts = ~0U;
    unsigned markers = atStarts(
        Kernel::PairMask(at + q, open, keep ? open : label) & BeforeFirst(lineEnds) & examined, set,
        lastRuns, starts);
    std::size_t i = 0;
    bool opened = false;
    for (; markers != 0; markers &= markers - 1) {
      const std::size_t k = q + Lowest(markers);
      // Where not the ｛'s first two bytes, the 【発's.
      const bool isOpen = keep || (at[k] == open.Lead && at[k + 1] == open.Trail);
      if (!RestOf(at + k, isOpen ? format.GroupOpen : format.LabelStart)) continue;
      if (!isOpen) {
        return drop(Outcome::DroppedForPronunciation, q, lineEnds, AtTrailByte<format>(at, k));
      }
      i = k;
      opened = true;
      break;
    }
    if (opened) {
      // The group ends at the first whole ｝ after the ｛ on the line, in the step at r;
      // as no ｝ can start inside a ｛, it is looked for right after the ｛'s first byte.
      static_assert(format.GroupOpen.find(format.GroupClose[0], 1) == std::string_view::npos);
      std::size_t end = 0;
      bool closed = false;
      std::size_t r = q;
      unsigned ends = lineEnds;
      unsigned after = ~0U << (i - q) << 1;
      unsigned closeSet = set;
      unsigned closeLastRuns = lastRuns;
      unsigned closeStarts = starts;
      for (;;) {
        // A ｝ past the line's end leaves the group open on its line: the reader's way.
        for (unsigned closes = Kernel::PairMask(at + r, close, close) & after & closeStarts;
             closes != 0; closes &= closes - 1) {
          if (Lowest(closes) > Lowest(ends)) [[unlikely]]
            return {};
          const std::size_t k = r + Lowest(closes);
          if (RestOf(at + k, format.GroupClose)) {
            end = k;
            closed = true;
            break;
          }
        }
        if (closed) break;
        if (ends != 0) [[unlikely]]
          return {};
        r += kWidth;
        if (r > lastStep) [[unlikely]]
          return {};
        ends = Kernel::EitherMask(at + r, '\n', '\r');
        after = ~0U;
        closeLastRuns = runsAfter(closeSet, closeLastRuns);
        if (!twoByteSet(r, closeSet)) [[unlikely]]
          return {};
        if constexpr (kAtCharacterStarts) closeStarts = startsFor(closeSet, closeLastRuns);
      }
      ++groups;
      atTrailBytes += AtTrailByte<format>(at, i);
      const std::size_t resume = end + format.GroupClose.size();
      // Within the steps, so with a step of text to store from there on.
      if (resume > lastStep) [[unlikely]]
        return {};
      removed += resume - i;
      // The walk goes on with a step at the group's end.
      q = resume;
      lineEnds = Kernel::EitherMask(at + q, '\n', '\r');
      examined = ~1U;
      lastRuns = 0;  // right after a ｝, a character begins
      Kernel::Copy(output + (resume - removed), at + resume);
      continue;
    }
    if (lineEnds != 0) return ended(Outcome::Kept, q, lineEnds, groups, atTrailBytes);
    lastRuns = runsAfter(set, lastRuns);
    q += kWidth;
    if (q > lastStep) [[unlikely]]
      return {};
    lineEnds = Kernel::EitherMask(at + q, '\n', '\r');
    examined = ~0U;
    Kernel::Copy(output + (q - removed), at + q);
  }
}

// ScanLine on line after line; `room` is what `output` holds.
template <class Kernel, const DictionaryFormat& format, bool keep>
[[gnu::always_inline]] inline ScannedLines ScanLines(char* output, std::size_t room,
                                                     std::string_view text, int maxExtraWords,
                                                     ThinningSummary& summary) {
  using Outcome = ScannedLine::Outcome;
  constexpr std::size_t kLookahead = line_scan::kLookahead<Kernel, format>;
  constexpr std::size_t kLineRoom = kMaxLinePiece + kScanOverrun;
  if (text.size() < kLookahead || room < kLineRoom) return {};
  // Counted apart and added at the end: the output's stores might reach the summary.
  ThinningCounts counts;
  const char* const end = text.data() + text.size();
  const char* const lastLine = end - kLookahead;
  char* const lastOutput = output + room - kLineRoom;
  const char* at = text.data();
  char* out = output;
  // Whether the line came out of the scan, counted.
  const auto took = [&](const ScannedLine& line) {
    at += line.Consumed;
    counts.MarkersAtTrailBytes += line.MarkersAtTrailBytes;
    switch (line.Result) {
      case Outcome::Kept:
        ++counts.LinesKept;
        counts.GroupsRemoved += line.GroupsRemoved;
        out += line.Length;
        return true;
      case Outcome::DroppedForWords:
        ++counts.DroppedForWords;
        return true;
      case Outcome::DroppedForNoHeadwordEnd:
        ++counts.DroppedForNoHeadwordEnd;
        return true;
      case Outcome::DroppedForPronunciation:
        ++counts.DroppedForPronunciation;
        return true;
      case Outcome::Slow:
        break;
    }
    return false;
  };
  // A line's last step ends within its piece, so that its end found there is too; far
  // enough from the text's end nothing else limits it, and the limit is a constant.
  constexpr std::size_t kLastStepInPiece = kMaxLinePiece - Kernel::kWidth;
  const std::size_t lastLineAt = text.size() - kLookahead;
  const char* const nearEnd =
      at + (lastLineAt >= kLastStepInPiece ? lastLineAt - kLastStepInPiece + 1 : 0);
  while (out <= lastOutput && at < nearEnd) {
    if (!took(ScanLine<Kernel, format, keep>(out, at, kLastStepInPiece, maxExtraWords))) break;
  }
  while (out <= lastOutput && at <= lastLine) {
    const std::size_t lastStep =
        std::min(kLastStepInPiece, static_cast<std::size_t>(lastLine - at));
    if (!took(ScanLine<Kernel, format, keep>(out, at, lastStep, maxExtraWords))) break;
  }
  counts.LinesRead = counts.LinesKept + counts.DroppedForWords + counts.DroppedForNoHeadwordEnd +
                     counts.DroppedForPronunciation;
  summary += counts;
  return {static_cast<std::size_t>(at - text.data()), static_cast<std::size_t>(out - output)};
}

// ScanLines for the format and the labels' fate given at run time, compiled for each, so
// that the markers looked for are constants of the scan.
template <class Kernel, const DictionaryFormat& format>
[[gnu::always_inline]] inline ScannedLines ScanLinesFor(const ThinningOptions& options,
                                                        char* output, std::size_t room,
                                                        std::string_view text,
                                                        ThinningSummary& summary) {
  if (options.KeepPronunciation) {
    return ScanLines<Kernel, format, true>(output, room, text, options.MaxExtraWords, summary);
  }
  return ScanLines<Kernel, format, false>(output, room, text, options.MaxExtraWords, summary);
}

template <class Kernel>
[[gnu::always_inline]] inline ScannedLines ScanLinesIn(const DictionaryFormat& format, char* output,
                                                       std::size_t room, std::string_view text,
                                                       const ThinningOptions& options,
                                                       ThinningSummary& summary) {
  if (&format == &kUtf8Format) {
    return ScanLinesFor<Kernel, kUtf8Format>(options, output, room, text, summary);
  }
  if (&format == &kEucJpFormat) {
    return ScanLinesFor<Kernel, kEucJpFormat>(options, output, room, text, summary);
  }
  return ScanLinesFor<Kernel, kShiftJisFormat>(options, output, room, text, summary);
}

}  // namespace line_scan
