#pragma once

#include <cstddef>

// Where the run's bytes come from. Read fills up to `size` bytes and returns how many it
// gave, 0 at the end; it throws ThinningError when reading fails.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Where the run's bytes go. Write takes all `size` bytes or throws ThinningError.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
};
