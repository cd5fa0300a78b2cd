/*
 * Runs the thinning within the benchmark's own process, either on the calling thread into a file
 * or on a chosen number of workers into nothing. Both ways wrap an open handle as the byte source
 * that the stream code pulls from, and pair it with a sink that it pushes to. The file calls
 * report through an error_code, which goes to ExitOnFailure right after the call, so a failure
 * ends the process before it can pass for a timing.
 */
#include "bench/CoreRuns.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "thinning/files/FileHandle.h"
#include "thinning/files/ReplacementFile.h"
#include "thinning/stream/ParallelThinning.h"
#include "thinning/stream/ThinStream.h"

namespace {

void ExitOnFailure(const std::error_code& error, const char* what) {
  if (!error) return;
  std::fprintf(stderr, "thinning_benchmark: %s: %s\n", what, error.message().c_str());
  std::exit(1);
}

class HandleSource : public ByteSource {
 public:
  explicit HandleSource(FileHandle& file) : file_(file) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    std::error_code error;
    const std::size_t got = file_.Read(buffer, size, error);
    ExitOnFailure(error, "read");
    return got;
  }

 private:
  // Borrowed, so the handle must outlive this source.
  FileHandle& file_;
};

class NoSink : public ByteSink {
 public:
  void Write(const char* /*data*/, std::size_t /*size*/) override {}
};

class HandleSink : public ByteSink {
 public:
  explicit HandleSink(FileHandle& file) : file_(file) {}
  void Write(const char* data, std::size_t size) override {
    std::error_code error;
    file_.WriteAll(data, size, error);
    ExitOnFailure(error, "write");
  }

 private:
  FileHandle& file_;
};

}  // namespace

void ThinOnOneThread(const std::filesystem::path& source, const std::filesystem::path& destination,
                     const ScanKernel& kernel, const DictionaryFormat& format) {
  std::error_code error;
  FileHandle in = FileHandle::OpenForReading(source, error);
  ExitOnFailure(error, "open");
  // Written the way the run writes a destination: a new file put in its place.
  std::optional<ReplacementFile> out = ReplacementFile::Create(destination, nullptr, error);
  ExitOnFailure(error, "create");
  // Read before the switch and put back after the thinning, so that the kernel under test does not
  // carry over to later runs in this process.
  const ScanKernel& chosen = ChosenScanKernel();
  UseScanKernel(kernel);
  HandleSource reader(in);
  HandleSink writer(out->File());
  ThinStream(reader, writer, {false, 0}, format);
  UseScanKernel(chosen);
  // Flushed before the rename, so that the destination's name goes to a file whose content has
  // already been written through.
  out->File().Flush(error);
  ExitOnFailure(error, "fsync");
  out->PutInPlace(error);
  ExitOnFailure(error, "rename");
}

void ThinIntoNothing(const std::filesystem::path& source, std::size_t workers,
                     const DictionaryFormat& format) {
  std::error_code error;
  FileHandle in = FileHandle::OpenForReading(source, error);
  ExitOnFailure(error, "open");
  HandleSource reader(in);
  NoSink writer;
  ThinInParallel(reader, writer, {false, 0}, format, workers);
}
