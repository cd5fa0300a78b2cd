#include "ParallelThinning.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The engine's own read and write blocks inside the pipeline: small, since every worker
// holds a pair of them.
constexpr std::size_t kEngineBlockSize = std::size_t{32} * 1024;

// Beyond the blocks being thinned: the one being read, the one being written and one to
// spare, so that a slow block does not hold up the reader at once.
constexpr std::size_t kBlocksBesideWorkers = 3;

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view data) : data_(data) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, data_.size());
    std::memcpy(buffer, data_.data(), count);
    data_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view data_;
};

class MemorySink : public ByteSink {
 public:
  explicit MemorySink(std::vector<char>& data) : data_(data) {}

  void Write(const char* data, std::size_t size) override {
    data_.insert(data_.end(), data, data + size);
  }

 private:
  std::vector<char>& data_;
};

// Where the input ended at a 0x1A: how many bytes of the source followed it.
using BytesAfterEndOfText = std::optional<std::uint64_t>;

// The length of the whole lines at the front of `bytes`: up to its last LF, 0 when it
// has none.
std::size_t WholeLinesLength(std::string_view bytes) {
  const std::size_t lastLf = bytes.rfind('\n');
  return lastLf == std::string_view::npos ? 0 : lastLf + 1;
}

// Reads into `block` behind its first `used` bytes until it is full or the input ends, at
// the source's end or at a 0x1A; true when the input has ended.
bool Fill(ByteSource& source, std::vector<char>& block, std::size_t& used,
          BytesAfterEndOfText& after) {
  while (used < block.size()) {
    std::size_t got = source.Read(block.data() + used, block.size() - used);
    if (got == 0) return true;
    const bool endOfText = CutAtEndOfText(block.data() + used, got, after);
    used += got;
    if (endOfText) return true;
  }
  return false;
}

// A line longer than a block, as a source of its own: the block that holds its start,
// then the source up to the line's LF. What the last read brought behind the LF is left
// at the front of the block, for the pipeline to go on from.
class LongLineSource : public ByteSource {
 public:
  LongLineSource(ByteSource& source, std::vector<char>& block, std::size_t start,
                 BytesAfterEndOfText& after)
      : source_(source), block_(block), start_(start), after_(after) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    if (given_ < start_) {
      const std::size_t count = std::min(size, start_ - given_);
      std::memcpy(buffer, block_.data() + given_, count);
      given_ += count;
      return count;
    }
    if (lineEnded_ || inputEnded_) return 0;
    // No more than the block holds, so that what follows the LF fits back into it.
    std::size_t got = source_.Read(buffer, std::min(size, block_.size()));
    inputEnded_ = got == 0 || CutAtEndOfText(buffer, got, after_);
    const void* lineFeed = std::memchr(buffer, '\n', got);
    if (lineFeed == nullptr) return got;
    const auto line = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - buffer) + 1;
    lineEnded_ = true;
    leftOver_ = got - line;
    std::memcpy(block_.data(), buffer + line, leftOver_);
    return line;
  }

  std::size_t LeftOver() const { return leftOver_; }
  bool InputEnded() const { return inputEnded_; }

 private:
  ByteSource& source_;
  std::vector<char>& block_;
  std::size_t start_;
  BytesAfterEndOfText& after_;
  std::size_t given_ = 0;
  std::size_t leftOver_ = 0;
  bool lineEnded_ = false;
  bool inputEnded_ = false;
};

// The threads of one run and the ring of blocks they pass along. Blocks are numbered in
// the order of the source; block n lives in ring slot n % size.
class Pipeline {
 public:
  Pipeline(ByteSink& sink, const ThinningOptions& options, const DictionaryFormat& format,
           std::size_t workerCount, std::size_t blockSize);
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;
  ~Pipeline() { Stop(nullptr); }

  // Reads the whole source on the calling thread and returns, once all is written, what
  // the run saw.
  ThinningSummary Run(ByteSource& source);

 private:
  struct Block {
    std::vector<char> Input;
    std::size_t Length = 0;  // of the whole lines in Input that make the block
    std::vector<char> Output;
    ThinningCounts Counts;
    std::exception_ptr Failure;  // of the thinning, thrown when the block's turn comes
    bool Thinned = false;
  };

  Block& BlockAt(std::size_t number) { return ring_[number % ring_.size()]; }

  // The reader's steps; each throws the failure that stopped the pipeline.
  Block& WaitForFreeSlot(std::size_t number);
  void Publish(std::size_t number, std::size_t length);
  void EndInput();
  void WaitUntilAllWritten();

  void ThinBlocks();
  void WriteBlocks();
  // Stops every thread; the first failure given is the one the run throws.
  void Stop(const std::exception_ptr& failure);

  ByteSink& sink_;
  const ThinningOptions options_;
  const DictionaryFormat& format_;
  std::vector<Block> ring_;
  ThinningCounts writtenCounts_;  // of the blocks written, kept by the writer

  std::mutex mutex_;
  std::condition_variable blockRead_;
  std::condition_variable blockThinned_;
  std::condition_variable blockWritten_;
  std::size_t read_ = 0;     // blocks handed to the workers
  std::size_t taken_ = 0;    // blocks a worker has taken
  std::size_t written_ = 0;  // blocks written, all before the rest
  bool inputEnded_ = false;
  bool stopped_ = false;
  std::exception_ptr failure_;

  // Last, so that the threads are joined before anything they use goes.
  std::vector<std::jthread> threads_;
};

Pipeline::Pipeline(ByteSink& sink, const ThinningOptions& options, const DictionaryFormat& format,
                   std::size_t workerCount, std::size_t blockSize)
    : sink_(sink), options_(options), format_(format), ring_(workerCount + kBlocksBesideWorkers) {
  for (Block& block : ring_) block.Input.resize(blockSize);
  threads_.reserve(workerCount + 1);
  try {
    threads_.emplace_back([this] { WriteBlocks(); });
    for (std::size_t k = 0; k < workerCount; ++k) {
      threads_.emplace_back([this] { ThinBlocks(); });
    }
  } catch (...) {
    // The threads started must see the stop before they are joined.
    Stop(nullptr);
    throw;
  }
}

ThinningSummary Pipeline::Run(ByteSource& source) {
  ThinningSummary summary;
  std::exception_ptr readFailure;
  BytesAfterEndOfText after;
  bool ended = false;
  std::size_t number = 0;
  Block* block = &WaitForFreeSlot(number);
  std::size_t used = 0;  // bytes in the block being filled
  for (;;) {
    if (!ended) {
      try {
        ended = Fill(source, block->Input, used, after);
      } catch (...) {
        readFailure = std::current_exception();
        ended = true;
      }
    }
    // The block ends after its last LF, or at the end of the input. After a read
    // failure only the lines read whole count: the last one's end is unknown.
    const std::string_view bytes(block->Input.data(), used);
    const std::size_t length = ended && !readFailure ? used : WholeLinesLength(bytes);
    if (length == 0 && !ended) {
      // A full block without LF: its line is thinned on this thread, after all before it.
      WaitUntilAllWritten();
      LongLineSource line(source, block->Input, used, after);
      summary += ThinStream(line, sink_, options_, format_, kEngineBlockSize);
      used = line.LeftOver();
      ended = line.InputEnded();
      continue;
    }
    if (length > 0) Publish(number++, length);
    if (ended) break;
    // The start of the next line moves to the front of the next block.
    Block& next = WaitForFreeSlot(number);
    used -= length;
    std::memcpy(next.Input.data(), block->Input.data() + length, used);
    block = &next;
  }
  EndInput();
  if (after) {
    // What follows the 0x1A is only counted, read into a slot no block will need.
    std::vector<char>& scratch = WaitForFreeSlot(number).Input;
    *after += CountRestOf(source, scratch.data(), scratch.size());
  }
  WaitUntilAllWritten();
  if (readFailure) std::rethrow_exception(readFailure);
  summary += writtenCounts_;
  if (after) {
    // Every byte before the 0x1A was thinned and counted.
    summary.EndOfTextAt = summary.BytesRead;
    summary.BytesAfterEndOfText = *after;
  }
  return summary;
}

Pipeline::Block& Pipeline::WaitForFreeSlot(std::size_t number) {
  std::unique_lock lock(mutex_);
  blockWritten_.wait(lock, [&] { return stopped_ || number < written_ + ring_.size(); });
  if (stopped_) std::rethrow_exception(failure_);
  return BlockAt(number);
}

void Pipeline::Publish(std::size_t number, std::size_t length) {
  {
    const std::lock_guard lock(mutex_);
    BlockAt(number).Length = length;
    read_ = number + 1;
  }
  blockRead_.notify_one();
}

void Pipeline::EndInput() {
  {
    const std::lock_guard lock(mutex_);
    inputEnded_ = true;
  }
  blockRead_.notify_all();
  blockThinned_.notify_all();
}

void Pipeline::WaitUntilAllWritten() {
  std::unique_lock lock(mutex_);
  blockWritten_.wait(lock, [&] { return stopped_ || written_ == read_; });
  if (stopped_) std::rethrow_exception(failure_);
}

void Pipeline::ThinBlocks() {
  for (;;) {
    std::unique_lock lock(mutex_);
    blockRead_.wait(lock, [&] { return stopped_ || inputEnded_ || taken_ < read_; });
    if (stopped_ || taken_ == read_) return;
    Block& block = BlockAt(taken_++);
    lock.unlock();
    // Each block starts at a line start and ends after an LF or at the input's end, so
    // the engine thins it exactly as it would in the middle of the whole source.
    try {
      block.Output.clear();
      MemorySource input({block.Input.data(), block.Length});
      MemorySink output(block.Output);
      block.Counts = ThinStream(input, output, options_, format_, kEngineBlockSize);
    } catch (...) {
      block.Failure = std::current_exception();
    }
    lock.lock();
    block.Thinned = true;
    lock.unlock();
    blockThinned_.notify_one();
  }
}

void Pipeline::WriteBlocks() {
  for (std::size_t number = 0;; ++number) {
    Block& block = BlockAt(number);
    {
      std::unique_lock lock(mutex_);
      blockThinned_.wait(
          lock, [&] { return stopped_ || block.Thinned || (inputEnded_ && number == read_); });
      if (stopped_ || !block.Thinned) return;
    }
    try {
      if (block.Failure) std::rethrow_exception(block.Failure);
      if (!block.Output.empty()) sink_.Write(block.Output.data(), block.Output.size());
      writtenCounts_ += block.Counts;
    } catch (...) {
      Stop(std::current_exception());
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      block.Thinned = false;
      written_ = number + 1;
    }
    blockWritten_.notify_one();
  }
}

void Pipeline::Stop(const std::exception_ptr& failure) {
  {
    const std::lock_guard lock(mutex_);
    if (stopped_) return;
    stopped_ = true;
    failure_ = failure;
  }
  blockRead_.notify_all();
  blockThinned_.notify_all();
  blockWritten_.notify_all();
}

}  // namespace

std::size_t DefaultWorkerCount() {
  // 0 when the count is unknown: then one worker, which still overlaps the copies.
  const std::size_t cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores, 2, 5) - 1;
}

ThinningSummary ThinInParallel(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                               const DictionaryFormat& format, std::size_t workerCount,
                               std::size_t blockSize) {
  Pipeline pipeline(sink, options, format, std::max<std::size_t>(workerCount, 1),
                    std::max(blockSize, kMinBlockSize));
  return pipeline.Run(source);
}

ThinningSummary ThinSourceOfSize(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                                 const DictionaryFormat& format,
                                 std::optional<std::uint64_t> size) {
  if (size && *size >= kParallelThreshold) return ThinInParallel(source, sink, options, format);
  return ThinStream(source, sink, options, format);
}
