/*
 * Splits bytes at their first 0x1A and tallies what lies behind it, both within a block and still
 * unread in a source.
 */
#include "thinning/text/ByteStreams.h"

#include <cstring>

#include "thinning/ThinningError.h"

bool CutAtEndOfText(const char* data, std::size_t& size, std::optional<std::uint64_t>& after) {
  const void* end = std::memchr(data, kEndOfText, size);
  if (end == nullptr) return false;
  const auto before = static_cast<std::size_t>(static_cast<const char*>(end) - data);
  // Needs the old size, so it comes before the next line: "ab", 0x1A, "cd" has size 5, before 2,
  // after 2.
  after = size - before - 1;
  size = before;
  return true;
}

std::string_view TextOf(std::string_view bytes) {
  std::size_t size = bytes.size();
  std::optional<std::uint64_t> after;
  CutAtEndOfText(bytes.data(), size, after);
  return bytes.substr(0, size);
}

std::uint64_t CountRestOf(ByteSource& source, char* scratch, std::size_t size) {
  // Declared outside the try, so a failing read keeps the bytes counted before it.
  std::uint64_t count = 0;
  if (!source.EndsByItself()) return count;
  try {
    while (const std::size_t got = source.Read(scratch, size)) count += got;
  } catch (const ThinningError&) {
    // What could be read is told; the run itself has what it needs.
  }
  return count;
}
