#include "ThinningRun.h"

#include "MessageLanguage.h"
#include "SourceText.h"
#include "ThinningError.h"
#include "thinning/encoding/EncodingRefusal.h"
#include "thinning/encoding/LookAhead.h"

namespace {

std::string WithReason(const std::string& text, const std::error_code& error) {
  return text + " (" + error.message() + ")";
}

std::string IncompleteNote(const NamedFile& destination) {
  return Say("。変換先ファイルは途中までしか書かれていません: ",
             "; the destination file is incomplete: ") +
         destination.DisplayName;
}

class FileSource : public ByteSource {
 public:
  // `destination` is null while it has not been touched yet; `endsByItself` tells a file
  // from a pipe or terminal; `ended` that a read already gave nothing.
  FileSource(NamedFile& source, const NamedFile* destination, bool endsByItself, bool ended)
      : source_(source), destination_(destination), endsByItself_(endsByItself), ended_(ended) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    // A read of nothing from a pipe or terminal is its end: it is not waited on again.
    if (ended_) return 0;
    std::error_code error;
    const std::size_t got = source_.Handle.Read(buffer, size, error);
    if (error) throw ReadFailure(error);
    ended_ = got == 0;
    return got;
  }

  ThinningError ReadFailure(const std::error_code& error) const {
    return ThinningError(
        WithReason(Say("変換元ファイルを読み込めません: ", "cannot read the source file: ") +
                       source_.DisplayName,
                   error) +
        (destination_ ? IncompleteNote(*destination_) : ""));
  }

  bool EndsByItself() const override { return endsByItself_; }

 private:
  NamedFile& source_;
  const NamedFile* destination_;
  bool endsByItself_;
  bool ended_;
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
        WithReason(Say("変換先ファイルに書き込めません: ", "cannot write the destination file: ") +
                       destination.DisplayName,
                   error) +
        IncompleteNote(destination));
  }

 private:
  NamedFile& destination_;
};

// Whatever names or links led to them, one regular file cannot be both: writing would
// destroy the source before it is read. When the system does not tell, the run does not
// risk it.
void RefuseSameFile(const NamedFile& source, const NamedFile& destination) {
  std::error_code sourceError;
  std::error_code destinationError;
  const auto sourceIdentity = source.Handle.RegularFileIdentity(sourceError);
  const auto destinationIdentity = destination.Handle.RegularFileIdentity(destinationError);
  // Pipes, terminals and devices cannot be the other file.
  if ((!sourceIdentity && !sourceError) || (!destinationIdentity && !destinationError)) return;
  const std::string names = source.DisplayName + Say(" と ", " and ") + destination.DisplayName;
  const std::string unknown =
      Say("変換元と変換先が別のファイルか確かめられません: ",
          "cannot tell whether the source and the destination are different files: ") +
      names;
  if (sourceError || destinationError) {
    throw ThinningError(WithReason(unknown, sourceError ? sourceError : destinationError));
  }
  if (sourceIdentity->File != destinationIdentity->File) return;
  if (!sourceIdentity->Device || !destinationIdentity->Device) throw ThinningError(unknown);
  if (sourceIdentity->Device == destinationIdentity->Device) {
    throw ThinningError(Say("変換元と変換先が同じファイルです: ",
                            "the source and the destination are the same file: ") +
                        names);
  }
}

ThinningError CannotOpenSource(const NamedFile& source, const std::string& reason) {
  return ThinningError(Say("変換元ファイルを開けません: ", "cannot open the source file: ") +
                       source.DisplayName + " (" + reason + ")");
}

}  // namespace

NamedFile OpenSource(const std::filesystem::path& name, const std::string& displayName) {
  std::error_code error;
  NamedFile source{FileHandle::OpenForReading(name, error), displayName};
  if (error) throw CannotOpenSource(source, error.message());
  // A FIFO or device would never end, or hang the run waiting for input.
  const auto identity = source.Handle.RegularFileIdentity(error);
  if (error) throw CannotOpenSource(source, error.message());
  if (!identity)
    throw CannotOpenSource(source, Say("通常のファイルではありません", "not a regular file"));
  return source;
}

NamedFile StandardInputSource() {
  std::error_code error;
  NamedFile source{FileHandle::StandardInput(error), Say("標準入力", "standard input")};
  if (error) throw CannotOpenSource(source, error.message());
  return source;
}

SourceStart ReadSourceStart(NamedFile& source, EncodingChoice choice) {
  // Only the start is read here, never what follows a 0x1A.
  FileSource reader(source, nullptr, false, false);
  StartBytes bytes = ReadStartBytes(reader);
  SourceStart start{std::move(bytes.Bytes), {}, bytes.SourceEnded};
  start.Encoding = DecideEncoding(start.FirstBlock, !bytes.TextEnded, choice);
  std::error_code sizeUnknown;
  if (!start.Encoding && source.Handle.RegularFileSize(sizeUnknown)) {
    // A file is read on at offsets to its first telling byte, so that every refusal comes
    // before the destination is touched.
    start.Encoding = DecideAhead(
        [&](std::uint64_t offset, char* buffer, std::size_t size) {
          std::error_code error;
          const std::size_t got = source.Handle.ReadAt(offset, buffer, size, error);
          if (error) throw reader.ReadFailure(error);
          return got;
        },
        start.FirstBlock.size());
  }
  if (start.Encoding) RefuseUnthinnable(*start.Encoding, source.DisplayName);
  return start;
}

NamedFile OpenDestination(const std::filesystem::path& name, const std::string& displayName,
                          const NamedFile& source) {
  std::error_code error;
  // Opened without emptying it, so that a destination that turns out to be the source
  // is refused before a byte of it is lost.
  NamedFile destination{FileHandle::OpenForWriting(name, error), displayName};
  if (error) {
    std::error_code ignored;
    const std::string reason =
        error == std::errc::no_such_device_or_address && std::filesystem::is_fifo(name, ignored)
            ? Say("読み出すプログラムのいない FIFO です", "a FIFO that no program reads")
            : error.message();
    throw ThinningError(
        Say("変換先ファイルを作成できません: ", "cannot create the destination file: ") +
        destination.DisplayName + " (" + reason + ")");
  }
  RefuseSameFile(source, destination);
  destination.Handle.Truncate(error);
  if (error) {
    throw ThinningError(
        WithReason(Say("変換先ファイルを空にできません: ", "cannot empty the destination file: ") +
                       destination.DisplayName,
                   error));
  }
  return destination;
}

NamedFile StandardOutputDestination(const NamedFile& source) {
  std::error_code error;
  NamedFile destination{FileHandle::StandardOutput(error), Say("標準出力", "standard output")};
  if (error) {
    throw ThinningError(
        WithReason(Say("変換先ファイルを開けません: ", "cannot open the destination file: ") +
                       destination.DisplayName,
                   error));
  }
  RefuseSameFile(source, destination);
  return destination;
}

ThinningSummary ThinFiles(NamedFile& source, const SourceStart& start, NamedFile& destination,
                          const ThinningOptions& options) {
  std::error_code sizeUnknown;
  const std::optional<std::uint64_t> size = source.Handle.RegularFileSize(sizeUnknown);
  FileSource reader(source, &destination, size.has_value(), start.SourceEnded);
  FileSink writer(destination);
  const ThinningSummary summary = ThinText(start.FirstBlock, reader, writer, start.Encoding,
                                           options, source.DisplayName, kDefaultBlockSize, size);
  // Success means the data is on disk: a file system may fail only when it writes back.
  std::error_code error;
  destination.Handle.Flush(error);
  if (error) throw FileSink::WriteFailure(destination, error);
  destination.Handle.Close(error);
  if (error) throw FileSink::WriteFailure(destination, error);
  return summary;
}

ThinningSummary RunThinning(const std::filesystem::path& source,
                            const std::filesystem::path& destination,
                            const ThinningOptions& options) {
  NamedFile sourceFile = OpenSource(source, DisplayName(source));
  const SourceStart start = ReadSourceStart(sourceFile, options.Encoding);
  NamedFile destinationFile = OpenDestination(destination, DisplayName(destination), sourceFile);
  return ThinFiles(sourceFile, start, destinationFile, options);
}
