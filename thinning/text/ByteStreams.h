// The byte sources and sinks a run reads and writes, and the 0x1A that ends a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The byte that ends the text of a source, wherever it stands.
inline constexpr char kEndOfText = '\x1A';

// Shortens `size` bytes just read at `data` to those before their first 0x1A, and sets
// `after` to how many followed it; true when there was one.
bool CutAtEndOfText(const char* data, std::size_t& size, std::optional<std::uint64_t>& after);

// The text of `bytes`: those before their first 0x1A, all of them when there is none.
std::string_view TextOf(std::string_view bytes);

// Where the run's bytes come from. Read fills up to `size` bytes and returns how many it
// gave, 0 at the end; it throws ThinningError when reading fails.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // Whether the source is sure to come to its end, as a file does. A pipe or a terminal
  // may go on for ever, or wait for input that never comes.
  virtual bool EndsByItself() const { return true; }
};

// Where the run's bytes go. Write takes all `size` bytes or throws ThinningError.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
};

// Counts, without looking at them, the bytes `source` still gives, reading them into
// `scratch`. The bytes after a 0x1A are no part of the text: a source that may never end
// is not read on (0), and a read that fails ends the count instead of the run.
std::uint64_t CountRestOf(ByteSource& source, char* scratch, std::size_t size);
