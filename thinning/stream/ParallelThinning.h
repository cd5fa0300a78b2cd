// The threaded run: a big source thinned on several cores, block by block, with the output of the
// one-thread run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "thinning/stream/ThinStream.h"

// Sources from this size up are thinned on several cores; smaller ones would gain less
// than the threads cost.
inline constexpr std::uint64_t kParallelThreshold = std::uint64_t{4} << 20;

// Size of the blocks the threaded run reads, thins and writes as units: with its output,
// one fits in a core's own cache.
inline constexpr std::size_t kParallelBlockSize = std::size_t{256} * 1024;

// Past this many workers the run is bound by reading the source, one block after another,
// not by the thinning: more would only take processors from the rest of the machine.
inline constexpr std::size_t kMostWorkersThatHelp = 8;

// The number of threads that read and thin for this process: one a processor it may use,
// up to kMostWorkersThatHelp; none on a single processor, where threads would only take
// turns and the run is better done on one thread.
std::size_t DefaultWorkerCount();

// Thins `source` into `sink` exactly as ThinStream does, on `workerCount` threads (the
// calling thread one of them) and one that writes. The workers take turns at reading the
// next block of the source into a buffer of their own, cut just after its last LF (or at
// the first 0x1A, which ends the input), and thin it there, each from a line start, into
// an output slot that the writer writes in the order of the source: no byte is copied
// from one thread to another. A block that holds no LF starts a line longer than a block;
// its reader thins that line straight to the sink once everything before it is written.
//
// Failures arrive at their place in the stream: on a read failure, every line read
// whole before it is thinned and written, then the failure is thrown; a write failure
// stops the pipeline and is thrown. Every thread has ended when this returns or throws.
// Memory is workerCount blocks of input and workerCount + 3 output slots, of which only
// what is written is touched. What it saw is what ThinStream would tell.
ThinningSummary ThinInParallel(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                               const DictionaryFormat& format,
                               std::size_t workerCount = DefaultWorkerCount(),
                               std::size_t blockSize = kParallelBlockSize);

// Thins a source of `size` bytes, none when it is not a regular file: from
// kParallelThreshold up with ThinInParallel when there are workers to be had, otherwise
// with ThinStream.
ThinningSummary ThinSourceOfSize(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                                 const DictionaryFormat& format, std::optional<std::uint64_t> size);
