#pragma once

#include <cstddef>

// How many processors this process may run on: those of its affinity, which `taskset`, a
// container's CPU set or a job object may have narrowed to fewer than the machine has. At
// least 1. This and its one source file per platform are the only places the thinning
// code asks the system about processors.
std::size_t UsableProcessorCount();
