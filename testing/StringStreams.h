// Byte sources and sinks over strings, and runs of the thinning from one string to another, for
// tests.
#pragma once

#include <algorithm>
#include <string>

#include "thinning/encoding/EncodingRefusal.h"
#include "thinning/stream/SourceText.h"
#include "thinning/stream/ThinStream.h"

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

// A whole source as the run takes a stream: its start read, its encoding decided as
// options.Encoding asks, refused when the run cannot thin it, its text thinned.
struct ThinnedText {
  std::string text;
  ThinningSummary summary;
};

inline ThinnedText ThinSource(const std::string& input, const ThinningOptions& options,
                              std::size_t blockSize = kDefaultBlockSize,
                              std::size_t chunk = std::string::npos) {
  StringSource source(input, chunk);
  const StartBytes start = ReadStartBytes(source);
  const auto encoding = DecideEncoding(start.Bytes, !start.TextEnded, options.Encoding);
  if (encoding) RefuseUnthinnable(*encoding, "source");
  StringSink sink;
  ThinningSummary summary =
      ThinText(start.Bytes, source, sink, encoding, options, "source", blockSize);
  return {sink.text, summary};
}
