#pragma once

#include <filesystem>
#include <list>
#include <mutex>

// The new files of the replacements in progress in this process, for a front end that is
// stopped. The steps that create or name a new file, put it in place or remove it hold
// the lock, so that a stop comes wholly before or after each of them.
class PendingNewFiles {
 public:
  // A replacement in progress: the new file's name, empty while it has none.
  using Entry = std::list<std::filesystem::path>::iterator;

  static std::unique_lock<std::mutex> Lock();
  // Under the lock.
  static Entry Add(std::filesystem::path name);
  static void Drop(Entry entry);
};

// Removes the new files that replacements in progress have under a name and keeps every
// replacement from being put in place until the process ends: for a front end that is
// stopped, from any thread, just before the process ends. True when a replacement was in
// progress, whose destination is thus left as it was.
bool StopReplacements();
