#include "ThinStream.h"

#include "BlockWriter.h"
#include "EntryLineFilter.h"
#include "HeadwordTest.h"
#include "TextLineReader.h"

void ThinStream(ByteSource& source, ByteSink& sink, const ThinningOptions& options,
                std::size_t blockSize) {
  TextLineReader reader(source, blockSize);
  BlockWriter writer(sink, blockSize);
  // A kept piece cut from a longer line has no LF of its own; it gets a line end once it
  // is known that more input follows, so that it is not glued to the next line written.
  bool lineEndOwed = false;

  std::string_view line;
  while (reader.Next(line)) {
    if (lineEndOwed) {
      char* space = writer.Space();
      space[0] = '\r';
      space[1] = '\n';
      writer.Commit(2);
      lineEndOwed = false;
    }
    if (!PassesHeadwordTest(line, options.MaxExtraWords)) continue;

    char* const output = writer.Space();
    std::size_t length = 0;
    if (!FilterEntryLine(output, line, options.KeepPronunciation, length)) continue;
    // Only the last byte of a line can be its LF; it goes out as CR LF.
    if (length > 0 && output[length - 1] == '\n') {
      output[length - 1] = '\r';
      output[length++] = '\n';
    } else {
      lineEndOwed = true;
    }
    writer.Commit(length);
  }
  writer.Flush();
}
