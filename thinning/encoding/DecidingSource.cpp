/*
 * Hands out a stream in order: first the start already read, then any window read ahead, then the
 * rest straight into the caller's buffer. While nothing is decided, each block from the rest is
 * searched for a telling byte. When one is found, the bytes from it on are held back until Decide
 * has accepted or refused the encoding, so the caller can ask for the format before it sees them.
 */
#include "thinning/encoding/DecidingSource.h"

#include <algorithm>
#include <cstring>

#include "thinning/encoding/EncodingRefusal.h"

DecidingSource::DecidingSource(std::string_view start, ByteSource& rest, std::string sourceName)
    : start_(start), rest_(rest), sourceName_(std::move(sourceName)), offset_(start.size()) {}

std::size_t DecidingSource::Read(char* buffer, std::size_t size) {
  if (!start_.empty()) {
    const std::size_t count = start_.copy(buffer, size);
    start_.remove_prefix(count);
    return count;
  }
  if (aheadBegin_ < aheadEnd_) {
    const std::size_t count = std::min(size, aheadEnd_ - aheadBegin_);
    std::memcpy(buffer, ahead_.get() + aheadBegin_, count);
    aheadBegin_ += count;
    return count;
  }
  const std::size_t got = rest_.Read(buffer, size);
  if (decision_ || textEnded_) return got;
  const std::string_view read(buffer, got);
  const std::string_view text = TextOf(read);
  textEnded_ = text.size() < read.size();
  const std::size_t telling = FindTellingByte(text);
  if (telling == std::string_view::npos) {
    offset_ += got;
    return got;
  }
  // The window starts with what this read gave from the telling byte on, and goes on
  // with what the rest gives, up to the window's size, a 0x1A or the end.
  const std::size_t capacity = std::max(kDecisionWindow, read.size() - telling);
  // The read may have brought more than a window after the telling byte, and all of it must be
  // kept, since the rest will not give it again.
  ahead_ = std::make_unique_for_overwrite<char[]>(capacity);
  aheadEnd_ = read.substr(telling).copy(ahead_.get(), capacity);
  // Bytes from a 0x1A on are still handed out later but take no part in the decision.
  std::size_t windowEnd = std::min(aheadEnd_, text.size() - telling);
  bool ended = textEnded_;
  while (!ended && aheadEnd_ < kDecisionWindow) {
    const std::size_t more = rest_.Read(ahead_.get() + aheadEnd_, kDecisionWindow - aheadEnd_);
    if (more == 0) {
      ended = true;
      break;
    }
    const std::string_view added(ahead_.get() + aheadEnd_, more);
    aheadEnd_ += more;
    windowEnd = aheadEnd_;
    if (const std::string_view addedText = TextOf(added); addedText.size() < more) {
      windowEnd = aheadEnd_ - more + addedText.size();
      ended = textEnded_ = true;
    }
  }
  // Until here the offset was that of this read's first byte; now it is the telling byte's, from
  // which the decision counts. A read at 1000 with the telling byte at index 20 gives 1020.
  offset_ += telling;
  Decide(std::string_view(ahead_.get(), windowEnd), !ended);
  // A return of 0 would mean the end of the source, so with no ASCII before the telling byte the
  // window is handed out at once.
  if (telling > 0) return telling;
  return Read(buffer, size);
}

void DecidingSource::Decide(std::string_view window, bool more) {
  const EncodingDecision decision = DecideFromContent(window, more, offset_);
  RefuseUnthinnable(decision, sourceName_);
  if (decision.Encoding != TextEncoding::ShiftJis && dependentLine_) {
    RefuseLateDecision(decision, *dependentLine_, sourceName_);
  }
  decision_ = decision;
}

EncodingDecision DecidingSource::Decision() const {
  return decision_.value_or(EncodingDecision{TextEncoding::ShiftJis, EncodingBasis::AsciiOnly});
}

void DecidingSource::NoteLeadMarkDependence(std::uint64_t line) {
  // The first such line is kept, and the refusal names it.
  if (!dependentLine_) dependentLine_ = line;
}
