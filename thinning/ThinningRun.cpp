#include "thinning/ThinningRun.h"

#include "thinning/MessageLanguage.h"
#include "thinning/ThinningError.h"
#include "thinning/encoding/EncodingRefusal.h"
#include "thinning/encoding/LookAhead.h"
#include "thinning/stream/SourceText.h"

namespace {

std::string WithReason(const std::string& text, const std::error_code& error) {
  return text + " (" + error.message() + ")";
}

std::string IncompleteNote(const DestinationFile& destination) {
  return Say("。変換先ファイルは途中までしか書かれていません: ",
             "; the destination file is incomplete: ") +
         destination.DisplayName;
}

class FileSource : public ByteSource {
 public:
  // `size`, the size a regular file had at the start, tells a file from a pipe or terminal;
  // `given` bytes of it were read before, and `ended` tells that a read gave nothing.
  FileSource(NamedFile& source, std::optional<std::uint64_t> size, std::uint64_t given, bool ended)
      : source_(source), size_(size), given_(given), ended_(ended) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    // A read of nothing from a pipe or terminal is its end: it is not waited on again.
    if (ended_) return 0;
    std::error_code error;
    const std::size_t got = source_.Handle.Read(buffer, size, error);
    if (error) throw ReadFailure(error);
    given_ += got;
    ended_ = got == 0;
    // Another program cut it short: what is left of it is not the dictionary that was
    // started on.
    if (got == 0 && size_ && given_ < *size_) {
      throw ThinningError(Say("変換元ファイルが読み込み中に変更されました: ",
                              "the source file changed while it was read: ") +
                          source_.DisplayName);
    }
    return got;
  }

  ThinningError ReadFailure(const std::error_code& error) const {
    return ThinningError(
        WithReason(Say("変換元ファイルを読み込めません: ", "cannot read the source file: ") +
                       source_.DisplayName,
                   error));
  }

  bool EndsByItself() const override { return size_.has_value(); }

 private:
  NamedFile& source_;
  std::optional<std::uint64_t> size_;
  std::uint64_t given_;
  bool ended_;
};

ThinningError WriteFailure(const DestinationFile& destination, const std::error_code& error) {
  return ThinningError(
      WithReason(Say("変換先ファイルに書き込めません: ", "cannot write the destination file: ") +
                     destination.DisplayName,
                 error));
}

class FileSink : public ByteSink {
 public:
  explicit FileSink(DestinationFile& destination) : destination_(destination) {}

  void Write(const char* data, std::size_t size) override {
    std::error_code error;
    destination_.Handle().WriteAll(data, size, error);
    if (error) throw WriteFailure(destination_, error);
  }

 private:
  DestinationFile& destination_;
};

// What a failure has left of the destination, for the end of its message. A new file that
// has not taken the destination's place is removed first.
std::string OutcomeNote(DestinationFile& destination) {
  if (!destination.Replacement) return IncompleteNote(destination);
  if (destination.Replacement->Placed()) return "";
  const bool replacing = destination.Replacement->ReplacesAFile();
  destination.Replacement.reset();
  return (replacing ? Say("。変換先ファイルは変更していません: ",
                          "; the destination file was left unchanged: ")
                    : Say("。変換先ファイルは作成していません: ",
                          "; the destination file was not created: ")) +
         destination.DisplayName;
}

// Puts the complete new file in the destination's place. The new file is gone once the
// message is read, so it names only the destination.
void PutInPlace(DestinationFile& destination) {
  ReplacementFile& replacement = *destination.Replacement;
  std::error_code error;
  replacement.PutInPlace(error);
  if (!error) return;
  if (replacement.Placed()) throw WriteFailure(destination, error);
  throw ThinningError(WithReason(Say("変換先ファイルを新しいファイルで置き換えられません: ",
                                     "cannot replace the destination file with the new file: ") +
                                     destination.DisplayName,
                                 error));
}

// Whatever names or links led to them, one regular file cannot be both: writing would
// destroy the source before it is read. When the system does not tell, the run does not
// risk it.
void RefuseSameFile(const NamedFile& source, const FileHandle& destination,
                    const std::string& destinationName) {
  std::error_code sourceError;
  std::error_code destinationError;
  const auto sourceIdentity = source.Handle.RegularFileIdentity(sourceError);
  const auto destinationIdentity = destination.RegularFileIdentity(destinationError);
  // Pipes, terminals and devices cannot be the other file.
  if ((!sourceIdentity && !sourceError) || (!destinationIdentity && !destinationError)) return;
  const std::string names = source.DisplayName + Say(" と ", " and ") + destinationName;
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
  std::error_code sizeUnknown;
  const std::optional<std::uint64_t> size = source.Handle.RegularFileSize(sizeUnknown);
  FileSource reader(source, std::nullopt, 0, false);
  StartBytes bytes = ReadStartBytes(reader);
  SourceStart start{std::move(bytes.Bytes), {}, bytes.SourceEnded, size};
  start.Encoding = DecideEncoding(start.FirstBlock, !bytes.TextEnded, choice);
  if (!start.Encoding && size) {
    // A file is read on at offsets to its first telling byte, so that every refusal comes
    // before the destination is touched.
    start.Encoding = DecideAhead(
        [&](std::uint64_t offset, char* buffer, std::size_t wanted) {
          std::error_code error;
          const std::size_t got = source.Handle.ReadAt(offset, buffer, wanted, error);
          if (error) throw reader.ReadFailure(error);
          return got;
        },
        start.FirstBlock.size());
  }
  if (start.Encoding) RefuseUnthinnable(*start.Encoding, source.DisplayName);
  return start;
}

ThinningError CannotCreateDestination(const std::string& destination, const std::string& reason) {
  return ThinningError(
      Say("変換先ファイルを作成できません: ", "cannot create the destination file: ") +
      destination + " (" + reason + ")");
}

DestinationFile OpenDestination(const std::filesystem::path& name, NameSpelling nameOf,
                                const NamedFile& source) {
  const std::string displayName = nameOf(name);
  if (FileHandle::NamesADevice(name)) {
    throw CannotCreateDestination(displayName, Say("ディスク上のファイルではなくデバイスの名前です",
                                                   "a device name, not a file on disk"));
  }
  std::error_code error;
  // Opened without emptying it, so that a destination that turns out to be the source
  // is refused before a byte of it is lost.
  std::optional<FileHandle> existing = FileHandle::OpenExistingForWriting(name, error);
  if (error) {
    std::error_code ignored;
    throw CannotCreateDestination(
        displayName,
        error == std::errc::no_such_device_or_address && std::filesystem::is_fifo(name, ignored)
            ? Say("読み出すプログラムのいない FIFO です", "a FIFO that no program reads")
            : error.message());
  }
  if (existing) RefuseSameFile(source, *existing, displayName);
  std::optional<ReplacementFile> replacement =
      ReplacementFile::Create(name, existing ? &*existing : nullptr, error);
  if (error) throw CannotCreateDestination(displayName, error.message());
  if (replacement) return {displayName, std::nullopt, std::move(replacement), std::nullopt};
  DestinationFile destination{displayName, std::nullopt, std::nullopt, InPlaceWriting()};
  existing->Truncate(error);
  if (error) {
    throw ThinningError(
        WithReason(Say("変換先ファイルを空にできません: ", "cannot empty the destination file: ") +
                       displayName,
                   error));
  }
  destination.InPlace = std::move(existing);
  return destination;
}

DestinationFile StandardOutputDestination(const NamedFile& source) {
  std::error_code error;
  DestinationFile destination{Say("標準出力", "standard output"), std::nullopt, std::nullopt,
                              InPlaceWriting()};
  destination.InPlace = FileHandle::StandardOutput(error);
  if (error) {
    throw ThinningError(
        WithReason(Say("変換先ファイルを開けません: ", "cannot open the destination file: ") +
                       destination.DisplayName,
                   error));
  }
  RefuseSameFile(source, *destination.InPlace, destination.DisplayName);
  return destination;
}

ThinningSummary ThinFiles(NamedFile& source, const SourceStart& start, DestinationFile& destination,
                          const ThinningOptions& options) {
  // The one place where a failure, whatever raised it, leaves the destination as it was.
  try {
    FileSource reader(source, start.Size, start.FirstBlock.size(), start.SourceEnded);
    FileSink writer(destination);
    ThinningSummary summary = ThinText(start.FirstBlock, reader, writer, start.Encoding, options,
                                       source.DisplayName, kDefaultBlockSize, start.Size);
    // Success means the data is on disk: a file system may fail only when it writes back.
    std::error_code error;
    destination.Handle().Flush(error);
    if (error) throw WriteFailure(destination, error);
    if (destination.Replacement) {
      PutInPlace(destination);
      summary.DestinationNotKept = destination.Replacement->NotKept();
      return summary;
    }
    destination.InPlace->Close(error);
    if (error) throw WriteFailure(destination, error);
    destination.Writing.reset();
    return summary;
  } catch (const ThinningError& error) {
    throw ThinningError(error.what() + OutcomeNote(destination));
  } catch (const std::exception& error) {
    throw ThinningError(Say("予期しないエラーが発生しました: ", "unexpected error: ") +
                        std::string(error.what()) + OutcomeNote(destination));
  }
}

ThinningSummary RunThinning(const std::filesystem::path& source,
                            const std::filesystem::path& destination,
                            const ThinningOptions& options, NameSpelling nameOf) {
  NamedFile sourceFile = OpenSource(source, nameOf(source));
  const SourceStart start = ReadSourceStart(sourceFile, options.Encoding);
  DestinationFile destinationFile = OpenDestination(destination, nameOf, sourceFile);
  return ThinFiles(sourceFile, start, destinationFile, options);
}
