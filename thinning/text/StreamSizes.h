// The sizes the streaming run is built on: line pieces, blocks and what a scan may read beyond
// them.
#pragma once

#include <cstddef>

// Longest piece of a line that is examined as one line, its LF included; a longer line
// arrives as several pieces.
inline constexpr std::size_t kMaxLinePiece = 2047;

// How far past a line's output the one-pass scan may store: one step of its widest kernel.
inline constexpr std::size_t kScanOverrun = 32;

// Smallest and usual size of the blocks in which the source is read and the destination
// written. Any size from the smallest up gives the same output.
inline constexpr std::size_t kMinBlockSize = 1;
inline constexpr std::size_t kDefaultBlockSize = std::size_t{256} * 1024;
