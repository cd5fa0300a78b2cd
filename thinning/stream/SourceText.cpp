#include "thinning/stream/SourceText.h"

#include <memory>
#include <string_view>

#include "thinning/stream/ParallelThinning.h"

namespace {

// Gives the rest of the start, then what the source still gives.
class BlockThenSource : public ByteSource {
 public:
  BlockThenSource(std::string_view block, ByteSource& source) : block_(block), source_(source) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    if (block_.empty()) return source_.Read(buffer, size);
    const std::size_t count = block_.copy(buffer, size);
    block_.remove_prefix(count);
    return count;
  }

  bool EndsByItself() const override { return source_.EndsByItself(); }

 private:
  std::string_view block_;
  ByteSource& source_;
};

}  // namespace

StartBytes ReadStartBytes(ByteSource& source) {
  StartBytes start;
  // Read into memory that is not cleared first, and only what was read is kept: a small
  // file costs no more than its size.
  const auto buffer = std::make_unique_for_overwrite<char[]>(kFirstBlockSize + kDecisionWindow);
  std::size_t size = kFirstBlockSize;
  std::size_t filled = 0;
  while (filled < size) {
    const std::size_t got = source.Read(buffer.get() + filled, size - filled);
    if (got == 0) {
      start.TextEnded = start.SourceEnded = true;
      break;
    }
    const std::string_view added(buffer.get() + filled, got);
    filled += got;
    if (TextOf(added).size() < added.size()) {
      start.TextEnded = true;
      break;
    }
    // The decision from the content looks at a window's worth of text from its first
    // telling byte on.
    if (filled == kFirstBlockSize) {
      const std::size_t telling = FindTellingByte({buffer.get(), filled});
      if (telling != std::string_view::npos && telling > 0) size = telling + kDecisionWindow;
    }
  }
  start.Bytes.assign(buffer.get(), filled);
  return start;
}

ThinningSummary ThinText(const std::string& start, ByteSource& rest, ByteSink& sink,
                         const std::optional<EncodingDecision>& encoding,
                         const ThinningOptions& options, const std::string& sourceName,
                         std::size_t blockSize, std::optional<std::uint64_t> sourceSize) {
  if (!encoding) {
    DecidingSource deciding(start, rest, sourceName);
    return ThinDecidingStream(deciding, sink, options, blockSize);
  }
  const std::size_t markLength = encoding->Utf8Mark ? kUtf8Mark.size() : 0;
  if (markLength > 0) sink.Write(kUtf8Mark.data(), markLength);
  BlockThenSource text(std::string_view(start).substr(markLength), rest);
  const DictionaryFormat& format = FormatOf(encoding->Encoding);
  ThinningSummary summary = sourceSize ? ThinSourceOfSize(text, sink, options, format, sourceSize)
                                       : ThinStream(text, sink, options, format, blockSize);
  summary.Encoding = *encoding;
  summary.BytesRead += markLength;
  if (summary.EndOfTextAt) *summary.EndOfTextAt += markLength;
  return summary;
}
