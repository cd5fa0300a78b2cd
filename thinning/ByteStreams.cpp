#include "ByteStreams.h"

#include "ThinningError.h"

std::uint64_t CountRestOf(ByteSource& source, char* scratch, std::size_t size) {
  // Declared outside the try, so a failed read keeps the sum so far.
  std::uint64_t count = 0;
  if (!source.EndsByItself()) return count;
  try {
    while (const std::size_t got = source.Read(scratch, size)) count += got;
  } catch (const ThinningError&) {
    // What could be read is told; the run itself has what it needs.
  }
  return count;
}
