// The one-pass scan of lines: each line's head, body, groups and end found from one kernel's steps.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "thinning/ThinningOptions.h"
#include "thinning/ThinningSummary.h"
#include "thinning/scan/Scan.h"
#include "thinning/text/DictionaryFormat.h"
#include "thinning/text/StreamSizes.h"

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
//
// Its steps are small member functions, each always inlined, so that the scan of a line
// stays one loop nest for the compiler.
template <class Kernel, const DictionaryFormat& format, bool keep>
class LineScanner {
 public:
  using Outcome = ScannedLine::Outcome;

  [[gnu::always_inline]] LineScanner(char* output, const char* at, std::size_t lastStep)
      : output_(output), at_(at), lastStep_(lastStep) {}

  // What came of the line: the head finds the separator or the line's fate without one,
  // and the body does the rest.
  [[gnu::always_inline]] ScannedLine Scan(int maxExtraWords) {
    switch (Head(maxExtraWords)) {
      case HeadEnd::Separator:
        return Body();
      case HeadEnd::TooManyWords:
        return Drop(Outcome::DroppedForWords);
      case HeadEnd::NoHeadwordEnd:
        return Drop(Outcome::DroppedForNoHeadwordEnd);
      case HeadEnd::NoSeparator:
        return Ended(Outcome::Kept, 0, 0);  // kept as it is
      case HeadEnd::Slow:
        break;
    }
    return {};
  }

 private:
  static constexpr std::size_t kWidth = Kernel::kWidth;
  static constexpr bool kAtCharacterStarts = format.MarkersAtCharacterStarts;
  static constexpr BytePair kOpen{format.GroupOpen[0], format.GroupOpen[1]};
  static constexpr BytePair kLabel{format.LabelStart[0], format.LabelStart[1]};
  static constexpr BytePair kClose{format.GroupClose[0], format.GroupClose[1]};
  static constexpr char kCrLfBytes[] = {'\r', '\n'};
  static constexpr std::uint16_t kCrLf = std::bit_cast<std::uint16_t>(kCrLfBytes);
  // The bits of a step whose bytes are all of the two-byte set.
  static constexpr unsigned kAllSet = kWidth == 32 ? ~0U : (1U << kWidth) - 1;

  // The line end mask of the step at `step`.
  [[gnu::always_inline]] unsigned LineEnds(std::size_t step) const {
    return Kernel::EitherMask(at_ + step, '\n', '\r');
  }

  // On to the next step with its line ends; false (Slow) past the last step.
  [[gnu::always_inline]] bool NextStep() {
    q_ += kWidth;
    if (q_ > lastStep_) [[unlikely]]
      return false;
    lineEnds_ = LineEnds(q_);
    return true;
  }

  // Where the head ended: at the separator, or with the line's fate decided without one.
  enum class HeadEnd { Separator, TooManyWords, NoHeadwordEnd, NoSeparator, Slow };

  // The head: the headword test on the spaces from the lead mark on, and the separator,
  // with `examined_` the bits of its step from the separator on. In the step where it
  // ends, whose line end mask is lineEnds_.
  [[gnu::always_inline]] HeadEnd Head(int maxExtraWords) {
    lineEnds_ = LineEnds(0);
    unsigned spaces = Kernel::EitherMask(at_, ' ', ' ') & BeforeFirst(lineEnds_);
    Kernel::Copy(output_, at_);
    // A lead mark of one length whatever the byte (Shift_JIS) is a constant of the scan.
    constexpr bool kOneLeadLength = std::ranges::all_of(
        format.LeadMarkLengths,
        [](unsigned char length) { return length == format.LeadMarkLengths[0]; });
    const std::size_t leadLength = kOneLeadLength
                                       ? format.LeadMarkLengths[0]
                                       : format.LeadMarkLengths[static_cast<unsigned char>(at_[0])];
    // A space there is rare, and the reader's way tells whether it starts the separator.
    const unsigned inLead = (1U << leadLength) - 1;
    if ((spaces & inLead) != 0) [[unlikely]]
      return HeadEnd::Slow;
    bool headwordEnded = false;
    int wordBreaks = 0;
    for (;;) {
      for (; spaces != 0; spaces &= spaces - 1) {
        const std::size_t i = q_ + Lowest(spaces);
        const char after = at_[i + 1];
        if (after == dictionary_format::kSeparatorColon) {
          if (at_[i + 2] == dictionary_format::kSeparator[2]) {
            examined_ = FromLowest(spaces);
            return HeadEnd::Separator;
          }
          headwordEnded = true;
        } else if (after == dictionary_format::kTagOpen) {
          headwordEnded = true;
        } else if (!headwordEnded && after != ' ' && ++wordBreaks > maxExtraWords) {
          return HeadEnd::TooManyWords;
        }
      }
      if (lineEnds_ != 0) return headwordEnded ? HeadEnd::NoSeparator : HeadEnd::NoHeadwordEnd;
      if (!NextStep()) return HeadEnd::Slow;
      spaces = Kernel::EitherMask(at_ + q_, ' ', ' ') & BeforeFirst(lineEnds_);
      Kernel::Copy(output_ + q_, at_ + q_);
    }
  }

  // The body from the separator's step on: every ｛…｝ left out, a 【発 drops the line
  // unless labels are kept.
  [[gnu::always_inline]] ScannedLine Body() {
    // The separator, all ASCII, ends any character before the body.
    unsigned lastRuns = 0;
    std::size_t groups = 0;
    std::size_t atTrailBytes = 0;
    for (;;) {
      // The step at q is classified for line ends and stored already. Its markers are
      // found in one place, so that the kernel's constants are set up once a line.
      unsigned set = 0;
      if (!TwoByteSet(q_, set)) [[unlikely]]
        return {};
      unsigned starts = ~0U;
      const unsigned candidates =
          AtStarts(Kernel::PairMask(at_ + q_, kOpen, keep ? kOpen : kLabel) &
                       BeforeFirst(lineEnds_) & examined_,
                   set, lastRuns, starts);
      std::size_t k = 0;
      const Marker marker = FirstMarker(candidates, k);
      if (marker == Marker::Label) {
        return Drop(Outcome::DroppedForPronunciation, AtTrailByte<format>(at_, k));
      }
      if (marker == Marker::GroupOpen) {
        std::size_t end = 0;
        if (!FindGroupClose(k, set, lastRuns, starts, end)) [[unlikely]]
          return {};
        ++groups;
        atTrailBytes += AtTrailByte<format>(at_, k);
        if (!SkipGroup(k, end)) [[unlikely]]
          return {};
        lastRuns = 0;  // right after a ｝, a character begins
        continue;
      }
      if (lineEnds_ != 0) return Ended(Outcome::Kept, groups, atTrailBytes);
      lastRuns = RunsAfter(set, lastRuns);
      if (!NextStep()) return {};
      examined_ = ~0U;
      Kernel::Copy(output_ + (q_ - removed_), at_ + q_);
    }
  }

  enum class Marker { None, GroupOpen, Label };

  // The first of `candidates`, bits of the step at q where a ｛ or a 【発 may start, at
  // which a whole one stands; k is its position.
  [[gnu::always_inline]] Marker FirstMarker(unsigned candidates, std::size_t& k) const {
    for (; candidates != 0; candidates &= candidates - 1) {
      k = q_ + Lowest(candidates);
      // Where not the ｛'s first two bytes, the 【発's.
      const bool isOpen = keep || (at_[k] == kOpen.Lead && at_[k + 1] == kOpen.Trail);
      if (RestOf(at_ + k, isOpen ? format.GroupOpen : format.LabelStart)) {
        return isOpen ? Marker::GroupOpen : Marker::Label;
      }
    }
    return Marker::None;
  }

  // A group's close: the first whole ｝ on the line after the ｛ at `open`, in the step at
  // q or one after it, whose position goes to `end`; false (Slow) when the line ends
  // first. `set`, `lastRuns` and `starts` are those of the step at q. As no ｝ can start
  // inside a ｛, it is looked for right after the ｛'s first byte.
  [[gnu::always_inline]] bool FindGroupClose(std::size_t open, unsigned set, unsigned lastRuns,
                                             unsigned starts, std::size_t& end) const {
    static_assert(format.GroupOpen.find(format.GroupClose[0], 1) == std::string_view::npos);
    std::size_t r = q_;
    unsigned ends = lineEnds_;
    unsigned after = ~0U << (open - q_) << 1;
    for (;;) {
      // A ｝ past the line's end leaves the group open on its line: the reader's way.
      for (unsigned closes = Kernel::PairMask(at_ + r, kClose, kClose) & after & starts;
           closes != 0; closes &= closes - 1) {
        if (Lowest(closes) > Lowest(ends)) [[unlikely]]
          return false;
        const std::size_t k = r + Lowest(closes);
        if (RestOf(at_ + k, format.GroupClose)) {
          end = k;
          return true;
        }
      }
      if (ends != 0) [[unlikely]]
        return false;
      r += kWidth;
      if (r > lastStep_) [[unlikely]]
        return false;
      ends = LineEnds(r);
      after = ~0U;
      lastRuns = RunsAfter(set, lastRuns);
      if (!TwoByteSet(r, set)) [[unlikely]]
        return false;
      if constexpr (kAtCharacterStarts) starts = StartsFor(set, lastRuns);
    }
  }

  // Leaves out the group from the ｛ at `open` to the ｝ at `close`: the walk goes on with
  // a step at the group's end, whose first byte is copied without being examined; false
  // (Slow) when that step would start past the last.
  [[gnu::always_inline]] bool SkipGroup(std::size_t open, std::size_t close) {
    const std::size_t resume = close + format.GroupClose.size();
    // Within the steps, so with a step of text to store from there on.
    if (resume > lastStep_) [[unlikely]]
      return false;
    removed_ += resume - open;
    q_ = resume;
    lineEnds_ = LineEnds(q_);
    examined_ = ~1U;
    Kernel::Copy(output_ + (resume - removed_), at_ + resume);
    return true;
  }

  // EUC-JP's character starts. A marker counts where a character begins. Each step's bytes
  // of the two-byte set are found as it is examined (`set`: its bytes from 0x80 up, once no
  // other such byte is among them), false for Slow on a single shift; where they begin
  // characters is worked out only in a step that holds a marker's first bytes.
  [[gnu::always_inline]] bool TwoByteSet(std::size_t step, unsigned& set) const {
    if constexpr (kAtCharacterStarts) {
      // Any byte from 0x80 up that is not of the set: a single shift (8E, 8F), or a byte
      // that is not EUC-JP. Also past the line's end: the reader's way is right for any line.
      if (Kernel::RangeMask(at_ + step, 0x80, 0xA0) != 0) return false;
      set = Kernel::HighMask(at_ + step);
    }
    return true;
  }

  // The set of the last step before the one examined whose bytes are not all of the set
  // (`lastRuns`; 0 where a character ended right before the step): the run of set bytes
  // it ends pairs up from its start, and the whole steps of set bytes after it, of an even
  // length, change nothing.
  [[gnu::always_inline]] static unsigned RunsAfter(unsigned set, unsigned lastRuns) {
    return set == kAllSet ? lastRuns : set;
  }

  // Where characters begin among the bytes of a step whose set is `set` (only the set's
  // bits of the result mean anything): the two steps' sets side by side, a carry through
  // each run that starts at an even bit clears it, which tells those runs from the ones
  // that start at odd bits.
  [[gnu::always_inline]] static unsigned StartsFor(unsigned set, unsigned lastRuns) {
    static_assert(kWidth % 2 == 0 && kWidth <= 32);
    constexpr std::uint64_t kEvenBits = 0x5555555555555555;
    const std::uint64_t bits = (std::uint64_t{set} << kWidth) | lastRuns;
    const std::uint64_t runStarts = bits & ~(bits << 1);
    const std::uint64_t fromEven = bits & ~(bits + (runStarts & kEvenBits));
    return static_cast<unsigned>((fromEven ^ ~kEvenBits) >> kWidth);
  }

  // Those of `candidates` where a character begins, in a step whose set is `set`; its
  // `starts` are kept for the ｝ looked for in the same step.
  [[gnu::always_inline]] static unsigned AtStarts(unsigned candidates, unsigned set,
                                                  unsigned lastRuns, unsigned& starts) {
    if constexpr (kAtCharacterStarts) {
      if (candidates != 0) {
        starts = StartsFor(set, lastRuns);
        return candidates & starts;
      }
    }
    return candidates;
  }

  // The line end: the line, which ends in the step at q, with what came of it; Slow when
  // the CR is not followed by an LF, which the reader decides on. A kept line gets its
  // CR LF.
  [[gnu::always_inline]] ScannedLine Ended(Outcome outcome, std::size_t groups,
                                           std::size_t atTrailBytes) const {
    const std::size_t lineEnd = q_ + Lowest(lineEnds_);
    // Both bytes looked at in one load: a CR LF, as the dictionaries' lines mostly end,
    // is one comparison, an LF alone two.
    std::uint16_t both;
    std::memcpy(&both, at_ + lineEnd, sizeof both);
    std::size_t consumed;
    if (both == kCrLf) [[likely]] {
      consumed = lineEnd + 2;
    } else if (at_[lineEnd] == '\n') {
      consumed = lineEnd + 1;
    } else [[unlikely]] {
      return {};
    }
    if (outcome != Outcome::Kept) return {outcome, consumed, 0, 0, atTrailBytes};
    std::memcpy(output_ + (lineEnd - removed_), &kCrLf, sizeof kCrLf);
    return {Outcome::Kept, consumed, lineEnd - removed_ + 2, groups, atTrailBytes};
  }

  // A line found to be dropped in the step at q: only its end is still looked for.
  [[gnu::always_inline]] ScannedLine Drop(Outcome why, std::size_t atTrailBytes = 0) {
    while (lineEnds_ == 0) {
      if (!NextStep()) return {};
    }
    return Ended(why, 0, atTrailBytes);
  }

  char* const output_;
  const char* const at_;
  const std::size_t lastStep_;
  // The step being examined, and its line end mask.
  std::size_t q_ = 0;
  unsigned lineEnds_ = 0;
  // The bits of the step at q that may start a marker: not the head's, nor the byte
  // right after a removed group, which is copied without being examined.
  unsigned examined_ = 0;
  // How many bytes of the line the removed groups took: the byte at input position p goes
  // to output + (p - removed_). Never a pointer before `output`, which would be undefined.
  std::size_t removed_ = 0;
};

// LineScanner on line after line; `room` is what `output` holds.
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
    if (!took(LineScanner<Kernel, format, keep>(out, at, kLastStepInPiece).Scan(maxExtraWords))) {
      break;
    }
  }
  while (out <= lastOutput && at <= lastLine) {
    const std::size_t lastStep =
        std::min(kLastStepInPiece, static_cast<std::size_t>(lastLine - at));
    if (!took(LineScanner<Kernel, format, keep>(out, at, lastStep).Scan(maxExtraWords))) break;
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
