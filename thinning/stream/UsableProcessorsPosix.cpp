#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <thread>

#include "thinning/stream/UsableProcessors.h"

std::size_t UsableProcessorCount() {
  // The system refuses a set smaller than its own, which may be larger than a cpu_set_t.
  for (int processors = CPU_SETSIZE; processors <= (1 << 16); processors *= 2) {
    const auto free = [](cpu_set_t* set) { CPU_FREE(set); };
    const std::unique_ptr<cpu_set_t, decltype(free)> set(CPU_ALLOC(processors), free);
    if (!set) break;
    const std::size_t size = CPU_ALLOC_SIZE(processors);
    if (::sched_getaffinity(0, size, set.get()) == 0) {
      return static_cast<std::size_t>(std::max(CPU_COUNT_S(size, set.get()), 1));
    }
    if (errno != EINVAL) break;
  }
  return std::max(std::thread::hardware_concurrency(), 1U);
}
