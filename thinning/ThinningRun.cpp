#include "ThinningRun.h"

#include "ParallelThinning.h"
#include "ThinStream.h"
#include "ThinningError.h"

namespace {

std::string DisplayNameOf(const std::filesystem::path& name) {
  const std::u8string utf8 = name.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::string WithReason(const std::string& text, const std::error_code& error) {
  return text + " (" + error.message() + ")";
}

std::string IncompleteNote(const NamedFile& destination) {
  return "。変換先ファイルは途中までしか書かれていません: " + destination.DisplayName;
}

class FileSource : public ByteSource {
 public:
  FileSource(NamedFile& source, const NamedFile& destination)
      : source_(source), destination_(destination) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    std::error_code error;
    const std::size_t got = source_.Handle.Read(buffer, size, error);
    if (error) {
      throw ThinningError(
          WithReason("変換元ファイルを読み込めません: " + source_.DisplayName, error) +
          IncompleteNote(destination_));
    }
    return got;
  }

 private:
  NamedFile& source_;
  const NamedFile& destination_;
};

class FileSink : public ByteSink {
 public:
  explicit FileSink(NamedFile& destination) : destination_(destination) {}

  void Write(const char* data, std::size_t size) override {
    std::error_code error;
    destination_.Handle.WriteAll(data, size, error);
    if (error) throw WriteFailure(destination_, error);
  }

  static ThinningError WriteFailure(const NamedFile& destination, const std::error_code& error) {
    return ThinningError(
        WithReason("変換先ファイルに書き込めません: " + destination.DisplayName, error) +
        IncompleteNote(destination));
  }

 private:
  NamedFile& destination_;
};

std::optional<FileIdentity> IdentityOf(const NamedFile& file) {
  std::error_code ignored;
  return file.Handle.RegularFileIdentity(ignored);
}

// Whatever names or links led to them, one regular file cannot be both: writing would
// destroy the source before it is read.
void RefuseSameFile(const NamedFile& source, const NamedFile& destination) {
  const auto sourceIdentity = IdentityOf(source);
  if (sourceIdentity && sourceIdentity == IdentityOf(destination)) {
    throw ThinningError("変換元と変換先が同じファイルです: " + source.DisplayName + " と " +
                        destination.DisplayName);
  }
}

}  // namespace

NamedFile OpenSource(const std::filesystem::path& name) {
  std::error_code error;
  NamedFile source{FileHandle::OpenForReading(name, error), DisplayNameOf(name)};
  const auto cannotOpen = [&](const std::string& reason) {
    return ThinningError("変換元ファイルを開けません: " + source.DisplayName + " (" + reason + ")");
  };
  if (error) throw cannotOpen(error.message());
  // A FIFO or device would never end, or hang the run waiting for input.
  const auto identity = source.Handle.RegularFileIdentity(error);
  if (error) throw cannotOpen(error.message());
  if (!identity) throw cannotOpen("通常のファイルではありません");
  return source;
}

NamedFile StandardInputSource() { return {FileHandle::StandardInput(), "標準入力"}; }

NamedFile OpenDestination(const std::filesystem::path& name, const NamedFile& source) {
  std::error_code error;
  // Opened without emptying it, so that a destination that turns out to be the source
  // is refused before a byte of it is lost.
  NamedFile destination{FileHandle::OpenForWriting(name, error), DisplayNameOf(name)};
  if (error) {
    throw ThinningError(
        WithReason("変換先ファイルを作成できません: " + destination.DisplayName, error));
  }
  RefuseSameFile(source, destination);
  destination.Handle.Truncate(error);
  if (error) {
    throw ThinningError(
        WithReason("変換先ファイルを空にできません: " + destination.DisplayName, error));
  }
  return destination;
}

NamedFile StandardOutputDestination(const NamedFile& source) {
  NamedFile destination{FileHandle::StandardOutput(), "標準出力"};
  RefuseSameFile(source, destination);
  return destination;
}

void ThinFiles(NamedFile& source, NamedFile& destination, const ThinningOptions& options) {
  FileSource reader(source, destination);
  FileSink writer(destination);
  std::error_code sizeUnknown;
  ThinSourceOfSize(reader, writer, options, source.Handle.RegularFileSize(sizeUnknown));
  std::error_code error;
  destination.Handle.Close(error);
  if (error) throw FileSink::WriteFailure(destination, error);
}

void RunThinning(const std::filesystem::path& source, const std::filesystem::path& destination,
                 const ThinningOptions& options) {
  NamedFile sourceFile = OpenSource(source);
  NamedFile destinationFile = OpenDestination(destination, sourceFile);
  ThinFiles(sourceFile, destinationFile, options);
}
