/*
 * Lets the encoding be settled from the first block before any output: ReadFirstBlock takes that
 * block off the source, and ThinText joins it with the unread rest into one stream for the
 * thinning functions. The block must come from the same source, read just before, as its bytes are
 * not read again.
 */
#include "SourceText.h"

#include "ParallelThinning.h"

namespace {

// Gives the rest of the first block, then what the source still gives.
class BlockThenSource : public ByteSource {
 public:
  // Only a view of the block is held, so its string must outlive this object.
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

std::string ReadFirstBlock(ByteSource& source) {
  std::string block(kFirstBlockSize, '\0');
  std::size_t filled = 0;
  // A read may give less than asked, so only a full block or a read of 0 ends the loop.
  while (filled < block.size()) {
    const std::size_t got = source.Read(block.data() + filled, block.size() - filled);
    if (got == 0) break;
    filled += got;
  }
  block.resize(filled);
  return block;
}

ThinningSummary ThinText(const std::string& firstBlock, ByteSource& rest, ByteSink& sink,
                         const EncodingDecision& encoding, const ThinningOptions& options,
                         std::size_t blockSize, std::optional<std::uint64_t> sourceSize) {
  const std::size_t markLength = encoding.Utf8Mark ? kUtf8Mark.size() : 0;
  if (markLength > 0) sink.Write(kUtf8Mark.data(), markLength);
  BlockThenSource text(std::string_view(firstBlock).substr(markLength), rest);
  const DictionaryFormat& format = FormatOf(encoding.Encoding);
  ThinningSummary summary = sourceSize ? ThinSourceOfSize(text, sink, options, format, sourceSize)
                                       : ThinStream(text, sink, options, format, blockSize);
  summary.Encoding = encoding;
  summary.BytesRead += markLength;
  // The thinning saw only the text after the mark: an end found at 10 lies at 13 in the source.
  if (summary.EndOfTextAt) *summary.EndOfTextAt += markLength;
  return summary;
}
