/*
 * Counts the bits set in the process's affinity mask, else asks the standard library.
 */
#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>

#include "thinning/stream/UsableProcessors.h"

std::size_t UsableProcessorCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  // The call can succeed with a zero mask when the process spans processor groups.
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<std::size_t>(std::popcount(static_cast<std::uint64_t>(process)));
  }
  return std::max(std::thread::hardware_concurrency(), 1U);
}
