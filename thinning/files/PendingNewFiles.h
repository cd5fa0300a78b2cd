#pragma once

#include <filesystem>
#include <list>
#include <mutex>

// The destinations this process is writing, for a front end that is stopped: the new files
// of the replacements in progress, and how many destinations are being written in place.
// The steps that create or name a new file, put it in place or remove it hold the lock, so
// that a stop comes wholly before or after each of them.
class PendingNewFiles {
 public:
  struct NewFile {
    std::filesystem::path Name;  // empty while it has none
    bool ReplacesAFile;          // false for a destination that did not exist
  };
  // A replacement in progress.
  using Entry = std::list<NewFile>::iterator;

  static std::unique_lock<std::mutex> Lock();
  // Under the lock.
  static Entry Add(std::filesystem::path name, bool replacesAFile);
  static void Drop(Entry entry);
};

// A destination being written in place, from just before it is emptied until it is closed:
// a stop meanwhile leaves it incomplete.
class InPlaceWriting {
 public:
  InPlaceWriting();
  InPlaceWriting(InPlaceWriting&& other) noexcept;
  InPlaceWriting& operator=(InPlaceWriting&&) = delete;
  InPlaceWriting(const InPlaceWriting&) = delete;
  InPlaceWriting& operator=(const InPlaceWriting&) = delete;
  ~InPlaceWriting();

 private:
  bool active_ = true;  // false once moved from
};

// What a stop leaves of the destinations being written.
enum class StopOutcome {
  NothingWritten,  // no run had started on a destination
  LeftUnchanged,   // the old destination is as it was
  NotCreated,      // a new destination was never made
  Incomplete       // a destination written in place is half written
};

// Removes the new files that replacements in progress have under a name and keeps every
// replacement from being put in place until the process ends: for a front end that is
// stopped, from any thread, just before the process ends.
StopOutcome StopReplacements();
