// The processors a run may use, and its threads following them.
#include "thinning/stream/UsableProcessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testing/ShiftJis.h"
#include "testing/StringStreams.h"
#include "thinning/stream/ParallelThinning.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace {

TEST(UsableProcessors, AtLeastOneAndNoMoreThanTheMachineHas) {
  const std::size_t processors = UsableProcessorCount();
  EXPECT_GE(processors, 1U);
  if (std::thread::hardware_concurrency() > 0) {
    EXPECT_LE(processors, std::thread::hardware_concurrency());
  }
}

#ifdef __linux__

// Records which threads wrote.
class ThreadRecordingSink : public ByteSink {
 public:
  void Write(const char* /*data*/, std::size_t /*size*/) override {
    writers.insert(std::this_thread::get_id());
  }
  std::set<std::thread::id> writers;
};

// Narrows this thread's processors, as taskset or a container's CPU set would, to the
// first `count` it may use, and widens them again when it goes.
class NarrowedAffinity {
 public:
  explicit NarrowedAffinity(std::size_t count) {
    sched_getaffinity(0, sizeof saved_, &saved_);
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    std::size_t left = count;
    for (int cpu = 0; cpu < CPU_SETSIZE && left > 0; ++cpu) {
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &narrowed);
        --left;
      }
    }
    applied_ = left == 0 && sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
  }
  NarrowedAffinity(const NarrowedAffinity&) = delete;
  NarrowedAffinity& operator=(const NarrowedAffinity&) = delete;
  ~NarrowedAffinity() { sched_setaffinity(0, sizeof saved_, &saved_); }

  bool Applied() const { return applied_; }

 private:
  cpu_set_t saved_;
  bool applied_ = false;
};

TEST(UsableProcessors, FollowTheAffinityAndOneProcessorThinsOnOneThread) {
  const std::size_t all = UsableProcessorCount();
  std::string input;
  while (input.size() < kParallelThreshold) {
    input += sjis::kLeadMark + "word : body\r\n" + sjis::kLeadMark + "two words : x\r\n";
  }
  for (const std::size_t count : {std::size_t{1}, std::size_t{2}, all}) {
    SCOPED_TRACE(std::to_string(count) + " processors");
    const NarrowedAffinity affinity(count);
    // Fewer processors than asked for, or a system that keeps the affinity as it is.
    if (!affinity.Applied()) continue;
    EXPECT_EQ(UsableProcessorCount(), count);
    const std::size_t workers = DefaultWorkerCount();
    EXPECT_EQ(workers, count == 1 ? 0 : std::min(count, kMostWorkersThatHelp));

    StringSource source(input);
    ThreadRecordingSink sink;
    ThinSourceOfSize(source, sink, {}, kShiftJisFormat, input.size());
    // On one processor the calling thread writes all; otherwise the threaded run's writer.
    const std::set<std::thread::id> caller = {std::this_thread::get_id()};
    EXPECT_EQ(sink.writers == caller, workers == 0);
  }
}

#endif

}  // namespace
