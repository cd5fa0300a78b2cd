#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ThinStream.h"

// Sources from this size up are thinned on several cores; smaller ones would gain less
// than the threads cost.
inline constexpr std::uint64_t kParallelThreshold = std::uint64_t{4} << 20;

// Size of the blocks the pipeline reads, thins and writes as units.
inline constexpr std::size_t kParallelBlockSize = std::size_t{128} * 1024;

// The number of worker threads for this machine: one core is left to reading and writing,
// and past four workers the run is bound by the copies in and out, not by the thinning.
std::size_t DefaultWorkerCount();

// Thins `source` into `sink` exactly as ThinStream does, on several threads: the calling
// thread reads the source into a fixed ring of blocks, each cut just after an LF (or at
// the first 0x1A, which ends the input), `workerCount` threads thin the blocks side by
// side, each from a line start, and one thread writes them in order. A block that holds
// no LF starts a line longer than a block; that line is thinned on the calling thread
// once everything before it is written.
//
// Failures arrive at their place in the stream: on a read failure, every line read
// whole before it is thinned and written, then the failure is thrown; a write failure
// stops the pipeline and is thrown. Every thread has ended when this returns or throws.
// Memory is about (workerCount + 3) blocks of input and as many of output.
// What it saw is what ThinStream would tell.
ThinningSummary ThinInParallel(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                               const DictionaryFormat& format,
                               std::size_t workerCount = DefaultWorkerCount(),
                               std::size_t blockSize = kParallelBlockSize);

// Thins a source of `size` bytes, none when it is not a regular file: from
// kParallelThreshold up with ThinInParallel, otherwise with ThinStream.
ThinningSummary ThinSourceOfSize(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                                 const DictionaryFormat& format, std::optional<std::uint64_t> size);
