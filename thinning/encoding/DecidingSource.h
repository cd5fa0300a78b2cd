#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "thinning/encoding/SourceEncoding.h"
#include "thinning/text/ByteStreams.h"
#include "thinning/text/DictionaryFormat.h"

// A stream whose start has shown only ASCII, read on while its encoding is decided: as
// soon as a byte that tells one encoding from another comes, kDecisionWindow bytes from it
// on are read ahead and decide, before any of them is handed out. A source in an encoding
// the run cannot thin is refused there.
//
// Until then the text thins alike in every encoding but for a line with a space right
// after a one-byte lead mark, which the run thins as Shift_JIS and notes: a decision for
// another encoding after such a line is refused as well, since that line came out wrong.
class DecidingSource : public ByteSource {
 public:
  // `start` is the text read already; `sourceName` names the source in messages.
  DecidingSource(std::string_view start, ByteSource& rest, std::string sourceName);

  std::size_t Read(char* buffer, std::size_t size) override;
  bool EndsByItself() const override { return rest_.EndsByItself(); }

  // The format the text is in; none while it is not decided.
  const DictionaryFormat* Format() const {
    return decision_ ? &FormatOf(decision_->Encoding) : nullptr;
  }
  // What was decided: ASCII only, as Shift_JIS, when nothing told.
  EncodingDecision Decision() const;
  // Line `line` was thinned as Shift_JIS while nothing was decided, and would have thinned
  // otherwise in UTF-8 or EUC-JP.
  void NoteLeadMarkDependence(std::uint64_t line);

 private:
  // Decides from `window`, the text from the first telling byte on.
  void Decide(std::string_view window, bool more);

  std::string_view start_;
  ByteSource& rest_;
  std::string sourceName_;
  std::uint64_t offset_ = 0;  // of the next byte the rest gives, in the source
  std::optional<EncodingDecision> decision_;
  bool textEnded_ = false;  // a 0x1A was seen
  std::optional<std::uint64_t> dependentLine_;
  // The window read ahead, handed out after the decision.
  std::unique_ptr<char[]> ahead_;
  std::size_t aheadBegin_ = 0;
  std::size_t aheadEnd_ = 0;
};
