// The threaded run: workers that read and thin blocks side by side and a writer that keeps their
// order.
#include "thinning/stream/ParallelThinning.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "thinning/stream/UsableProcessors.h"

namespace {

// Output slots beyond one a worker, so that a slow block does not hold up the others at
// once while the writer waits for it.
constexpr std::size_t kSpareOutputs = 3;

// How long a thread that waits looks again before it sleeps.
constexpr std::chrono::microseconds kLookAgainTime{50};

// The engine's read and write blocks for a line longer than a block, which the worker that
// reads it thins itself: small, as they come on top of the others.
constexpr std::size_t kLongLineBlockSize = std::size_t{32} * 1024;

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
bool Fill(ByteSource& source, std::span<char> block, std::size_t& used,
          BytesAfterEndOfText& after) {
  while (used < block.size()) {
    std::size_t got = source.Read(block.data() + used, block.size() - used);
    if (got == 0) return true;
    // The one place the run looks for it: the blocks thinned hold none.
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
  LongLineSource(ByteSource& source, std::span<char> block, std::size_t start,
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
  std::span<char> block_;
  std::size_t start_;
  BytesAfterEndOfText& after_;
  std::size_t given_ = 0;
  std::size_t leftOver_ = 0;
  bool lineEnded_ = false;
  bool inputEnded_ = false;
};

// A count that threads wait on for a change of what they watch; whoever changes that, after
// the change, bumps the count. A waiter takes Seen() before it looks, so that no change
// after its look goes unnoticed. Only a thread that waits, and one that wakes it, costs a
// system call: a bump that no one waits for is one atomic step.
class Signal {
 public:
  std::uint32_t Seen() const { return count_.load(); }

  void Wait(std::uint32_t seen) {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.wait(lock, [&] { return count_.load() != seen; });
    --waiting_;
  }

  void NotifyOne() {
    if (Bump()) changed_.notify_one();
  }
  void NotifyAll() {
    if (Bump()) changed_.notify_all();
  }

 private:
  // Whether a thread may wait; both steps are sequentially consistent, so that a waiter
  // either is seen here or sees the new count before it sleeps.
  bool Bump() {
    count_.fetch_add(1);
    if (waiting_.load() == 0) return false;
    // A waiter between its look and its sleep holds the lock: it is asleep once this has it.
    const std::lock_guard lock(mutex_);
    return true;
  }

  std::atomic<std::uint32_t> count_{0};
  std::atomic<int> waiting_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
};

// The threads of one run. The workers take turns at reading: the one whose turn it is reads
// the next block of whole lines into its own input buffer, where it thins it once it has
// passed the turn on, into the output slot of the block's number; one thread writes the
// slots in the order of the blocks. A block is read, thinned and written where it lies, by
// the thread that has it in its cache, and passes between threads through atomics, so that
// a thread whose next step is at hand takes it without a lock or a system call.
class Pipeline {
 public:
  Pipeline(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
           const DictionaryFormat& format, std::size_t workerCount, std::size_t blockSize);
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;
  ~Pipeline() { Stop(nullptr); }

  // Works as one of the workers on the calling thread and returns, once all is written,
  // what the run saw.
  ThinningSummary Run();

 private:
  // Where a block's output waits for the writer. Not cleared first: only what was written
  // into it is ever looked at.
  struct Output {
    std::unique_ptr<char[]> Bytes;
    std::size_t Written = 0;
    ThinningCounts Counts;
    std::atomic<bool> Thinned = false;
  };

  struct BlockRead {
    std::size_t Number = 0;
    std::size_t Length = 0;  // of the whole lines at the front of the input buffer
  };

  // What only the thread whose turn it is to read touches.
  struct Reading {
    // The start of the next line, left behind the block read last.
    const char* Carried = nullptr;
    std::size_t CarriedLength = 0;
    std::size_t Blocks = 0;  // read so far
    bool SourceEnded = false;
    BytesAfterEndOfText After;
    std::exception_ptr Failure;
    ThinningCounts LongLines;  // of the lines longer than a block, thinned by their reader
  };

  Output& OutputOf(std::size_t number) { return outputs_[number % outputs_.size()]; }

  // Waits on `signal` until `ready` holds or the pipeline stops; true when it stopped.
  template <class Condition>
  bool WaitFor(Signal& signal, Condition ready) const;

  // A worker's round: its turn at reading, then the thinning of what it read.
  void Work(char* input);
  // The next block, read into `input` in this thread's turn; none once the input has
  // ended or the pipeline stopped.
  std::optional<BlockRead> ReadBlock(char* input);
  // Thins a line longer than a block, which fills `input` from its start, straight to the
  // sink, once all before it is written; false when the pipeline stopped.
  bool ThinLongLine(char* input, std::size_t used);
  void EndInput(std::size_t blocks);
  void ThinBlock(const BlockRead& block, char* input);
  void WriteBlocks();
  // Stops every thread; the first failure given is the one the run throws.
  void Stop(const std::exception_ptr& failure);

  ByteSource& source_;
  ByteSink& sink_;
  const ThinningOptions options_;
  const DictionaryFormat& format_;
  const std::size_t blockSize_;
  std::vector<std::unique_ptr<char[]>> inputs_;  // one a worker, not cleared first
  std::vector<Output> outputs_;
  Reading reading_;
  ThinningCounts writtenCounts_;  // of the blocks written, kept by the writer

  std::atomic<bool> turnTaken_ = false;
  std::atomic<bool> inputEnded_ = false;
  std::size_t blocks_ = 0;                // all there are, once the input has ended
  std::atomic<std::size_t> written_ = 0;  // blocks written, all before the rest
  Signal turnPassed_;                     // workers wait on it for their turn
  Signal blockThinned_;                   // the writer waits on it
  Signal blockWritten_;                   // the reader of the turn waits on it
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> stopped_ = false;
  std::exception_ptr failure_;  // set before stopped_

  // Last, so that the threads are joined before anything they use goes.
  std::vector<std::jthread> threads_;
};

Pipeline::Pipeline(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                   const DictionaryFormat& format, std::size_t workerCount, std::size_t blockSize)
    : source_(source),
      sink_(sink),
      options_(options),
      format_(format),
      blockSize_(blockSize),
      outputs_(workerCount + kSpareOutputs) {
  inputs_.reserve(workerCount);
  for (std::size_t k = 0; k < workerCount; ++k) {
    inputs_.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
  }
  for (Output& output : outputs_) {
    output.Bytes = std::make_unique_for_overwrite<char[]>(InPlaceOutputRoom(blockSize));
  }
  threads_.reserve(workerCount);
  try {
    threads_.emplace_back([this] { WriteBlocks(); });
    // The calling thread is the first worker.
    for (std::size_t k = 1; k < workerCount; ++k) {
      threads_.emplace_back([this, input = inputs_[k].get()] { Work(input); });
    }
  } catch (...) {
    // The threads started must see the stop before they are joined.
    Stop(nullptr);
    throw;
  }
}

ThinningSummary Pipeline::Run() {
  Work(inputs_.front().get());
  for (std::jthread& thread : threads_) thread.join();
  if (stopped_) std::rethrow_exception(failure_);
  if (reading_.Failure) std::rethrow_exception(reading_.Failure);
  ThinningSummary summary;
  summary += reading_.LongLines;
  summary += writtenCounts_;
  if (reading_.After) {
    // Every byte before the 0x1A was thinned and counted; what follows it is only counted.
    summary.EndOfTextAt = summary.BytesRead;
    summary.BytesAfterEndOfText =
        *reading_.After + CountRestOf(source_, inputs_.front().get(), blockSize_);
  }
  return summary;
}

template <class Condition>
bool Pipeline::WaitFor(Signal& signal, Condition ready) const {
  // A while of looking again, giving way to any other thread, before sleeping: the next
  // step is mostly at hand within that time, and waking a sleeping thread would cost the
  // thread that wakes it about as long.
  const auto until = std::chrono::steady_clock::now() + kLookAgainTime;
  do {
    if (stopped_.load(std::memory_order_acquire)) return true;
    if (ready()) return false;
    std::this_thread::yield();
  } while (std::chrono::steady_clock::now() < until);
  for (;;) {
    const std::uint32_t seen = signal.Seen();
    if (stopped_.load(std::memory_order_acquire)) return true;
    if (ready()) return false;
    signal.Wait(seen);
  }
}

void Pipeline::Work(char* input) {
  for (;;) {
    // Looked at before it is taken, so that waiting workers do not fight over it.
    if (WaitFor(turnPassed_, [&] {
          return !turnTaken_.load(std::memory_order_relaxed) &&
                 !turnTaken_.exchange(true, std::memory_order_acquire);
        })) {
      return;
    }
    const std::optional<BlockRead> block = ReadBlock(input);
    turnTaken_.store(false, std::memory_order_release);
    turnPassed_.NotifyOne();
    if (!block) return;
    ThinBlock(*block, input);
  }
}

std::optional<Pipeline::BlockRead> Pipeline::ReadBlock(char* input) {
  Reading& reading = reading_;
  const std::span<char> block(input, blockSize_);
  while (!inputEnded_.load(std::memory_order_relaxed)) {
    // The block is read only once its output slot is free, so that the reader of the turn
    // is the one thread that waits for the writer.
    if (WaitFor(blockWritten_, [&] {
          return reading.Blocks < written_.load(std::memory_order_acquire) + outputs_.size();
        })) {
      return std::nullopt;
    }
    // The start of the next line moves to the front of this block.
    std::size_t used = reading.CarriedLength;
    if (used > 0) std::memmove(input, reading.Carried, used);
    if (!reading.SourceEnded) {
      try {
        reading.SourceEnded = Fill(source_, block, used, reading.After);
      } catch (...) {
        reading.Failure = std::current_exception();
        reading.SourceEnded = true;
      }
    }
    // The block ends after its last LF, or at the end of the input. After a read failure
    // only the lines read whole count: the last one's end is unknown.
    const std::size_t length =
        reading.SourceEnded && !reading.Failure ? used : WholeLinesLength({input, used});
    if (length == 0 && !reading.SourceEnded) {
      if (!ThinLongLine(input, used)) return std::nullopt;
      continue;
    }
    reading.Carried = input + length;
    reading.CarriedLength = used - length;
    const std::size_t number = reading.Blocks;
    if (length > 0) ++reading.Blocks;
    if (reading.SourceEnded) EndInput(reading.Blocks);
    if (length > 0) return BlockRead{number, length};
  }
  return std::nullopt;
}

bool Pipeline::ThinLongLine(char* input, std::size_t used) {
  Reading& reading = reading_;
  if (WaitFor(blockWritten_,
              [&] { return written_.load(std::memory_order_acquire) == reading.Blocks; })) {
    return false;
  }
  LongLineSource line(source_, {input, blockSize_}, used, reading.After);
  try {
    reading.LongLines += ThinStream(line, sink_, options_, format_, kLongLineBlockSize);
  } catch (...) {
    Stop(std::current_exception());
    return false;
  }
  reading.Carried = input;
  reading.CarriedLength = line.LeftOver();
  reading.SourceEnded = line.InputEnded();
  return true;
}

void Pipeline::EndInput(std::size_t blocks) {
  blocks_ = blocks;
  inputEnded_.store(true, std::memory_order_release);
  blockThinned_.NotifyAll();
}

void Pipeline::ThinBlock(const BlockRead& block, char* input) {
  Output& output = OutputOf(block.Number);
  // Each block starts at a line start and ends after an LF or at the input's end, so the
  // engine thins it exactly as it would in the middle of the whole source.
  const ThinnedInPlace thinned =
      ThinInPlace({input, block.Length}, {output.Bytes.get(), InPlaceOutputRoom(blockSize_)},
                  options_, format_);
  output.Counts = thinned.Counts;
  output.Written = thinned.Written;
  output.Thinned.store(true, std::memory_order_release);
  blockThinned_.NotifyOne();
}

void Pipeline::WriteBlocks() {
  for (std::size_t number = 0;; ++number) {
    Output& output = OutputOf(number);
    bool atEnd = false;
    if (WaitFor(blockThinned_,
                [&] {
                  const bool ended = inputEnded_.load(std::memory_order_acquire);
                  if (output.Thinned.load(std::memory_order_acquire)) return true;
                  atEnd = ended && number == blocks_;
                  return atEnd;
                }) ||
        atEnd) {
      return;
    }
    try {
      if (output.Written > 0) sink_.Write(output.Bytes.get(), output.Written);
      writtenCounts_ += output.Counts;
    } catch (...) {
      Stop(std::current_exception());
      return;
    }
    output.Thinned.store(false, std::memory_order_relaxed);
    written_.store(number + 1, std::memory_order_release);
    blockWritten_.NotifyOne();
  }
}

void Pipeline::Stop(const std::exception_ptr& failure) {
  if (stopping_.exchange(true)) return;
  failure_ = failure;
  stopped_.store(true, std::memory_order_release);
  turnPassed_.NotifyAll();
  blockThinned_.NotifyAll();
  blockWritten_.NotifyAll();
}

}  // namespace

std::size_t DefaultWorkerCount() {
  // The writer mostly waits for the system.
  const std::size_t processors = UsableProcessorCount();
  return processors == 1 ? 0 : std::min(processors, kMostWorkersThatHelp);
}

ThinningSummary ThinInParallel(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                               const DictionaryFormat& format, std::size_t workerCount,
                               std::size_t blockSize) {
  Pipeline pipeline(source, sink, options, format, std::max<std::size_t>(workerCount, 1),
                    std::max(blockSize, kMinBlockSize));
  return pipeline.Run();
}

ThinningSummary ThinSourceOfSize(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                                 const DictionaryFormat& format,
                                 std::optional<std::uint64_t> size) {
  const std::size_t workers = DefaultWorkerCount();
  if (size && *size >= kParallelThreshold && workers > 0) {
    return ThinInParallel(source, sink, options, format, workers);
  }
  return ThinStream(source, sink, options, format);
}
