#pragma once

#include <algorithm>
#include <string>

#include "SourceText.h"
#include "ThinStream.h"

// A source that gives a string in reads of at most `chunk` bytes, so that tests see the
// reader's block boundaries fall everywhere.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string data, std::size_t chunk = std::string::npos)
      : data_(std::move(data)), chunk_(chunk) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, chunk_, data_.size() - position_});
    data_.copy(buffer, count, position_);
    position_ += count;
    return count;
  }

 private:
  std::string data_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

class StringSink : public ByteSink {
 public:
  void Write(const char* data, std::size_t size) override { text.append(data, size); }
  std::string text;
};

inline std::string Thin(const std::string& input, const ThinningOptions& options,
                        std::size_t blockSize = kDefaultBlockSize,
                        std::size_t chunk = std::string::npos,
                        const DictionaryFormat& format = kShiftJisFormat) {
  StringSource source(input, chunk);
  StringSink sink;
  ThinStream(source, sink, options, format, blockSize);
  return sink.text;
}

// A whole source as the run takes it: its first block read, its encoding decided as
// options.Encoding asks, its text thinned. The encoding must be one the run can thin.
struct ThinnedText {
  std::string text;
  ThinningSummary summary;
};

inline ThinnedText ThinSource(const std::string& input, const ThinningOptions& options,
                              std::size_t blockSize = kDefaultBlockSize,
                              std::size_t chunk = std::string::npos) {
  StringSource source(input, chunk);
  const std::string firstBlock = ReadFirstBlock(source);
  StringSink sink;
  ThinningSummary summary = ThinText(
      firstBlock, source, sink, DecideEncoding(firstBlock, options.Encoding), options, blockSize);
  return {sink.text, summary};
}
