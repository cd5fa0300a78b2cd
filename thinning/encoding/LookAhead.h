// The encoding decided from further on in a regular file whose start shows only ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "thinning/encoding/SourceEncoding.h"

// Reads up to `size` bytes at `offset` of a file into `buffer`, 0 at its end.
using ReadAtFunction =
    std::function<std::size_t(std::uint64_t offset, char* buffer, std::size_t size)>;

// Decides the encoding of a file whose text has shown only ASCII up to `from`, reading on
// with `readAt` up to its first telling byte and kDecisionWindow bytes from there; ASCII
// only when the text ends before one. Memory is one window, whatever the file's size.
EncodingDecision DecideAhead(const ReadAtFunction& readAt, std::uint64_t from);
