/*
 * Keeps one process-wide list of replacements in progress and one count of in-place writes behind
 * a single mutex. Writers register and leave under that lock. StopReplacements takes the same lock
 * for good, removes the new files that have a name, then reads the list and the count to say what
 * is left.
 */
#include "thinning/files/PendingNewFiles.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// Never destroyed: a stop holds the lock until the process ends.
std::mutex& Mutex() {
  static auto* const mutex = new std::mutex;
  return *mutex;
}

std::list<PendingNewFiles::NewFile>& NewFiles() {
  static auto* const files = new std::list<PendingNewFiles::NewFile>;
  return *files;
}

// Under the lock.
int inPlaceWrites = 0;

}  // namespace

std::unique_lock<std::mutex> PendingNewFiles::Lock() { return std::unique_lock(Mutex()); }

PendingNewFiles::Entry PendingNewFiles::Add(std::filesystem::path name, bool replacesAFile) {
  NewFiles().push_front({std::move(name), replacesAFile});
  return NewFiles().begin();
}

void PendingNewFiles::Drop(Entry entry) { NewFiles().erase(entry); }

InPlaceWriting::InPlaceWriting() {
  const auto lock = PendingNewFiles::Lock();
  ++inPlaceWrites;
}

InPlaceWriting::InPlaceWriting(InPlaceWriting&& other) noexcept
    : active_(std::exchange(other.active_, false)) {}

InPlaceWriting::~InPlaceWriting() {
  if (!active_) return;
  const auto lock = PendingNewFiles::Lock();
  --inPlaceWrites;
}

StopOutcome StopReplacements() {
  // Not unlocked again: a later Lock(), and so the end of an in-place write, waits until the
  // process ends. The calling thread must not hold the lock already.
  Mutex().lock();
  for (const PendingNewFiles::NewFile& file : NewFiles()) {
    std::error_code ignored;
    if (!file.Name.empty()) std::filesystem::remove(file.Name, ignored);
  }
  // Asked first: one half-written destination outweighs replacements that left theirs as they
  // were.
  if (inPlaceWrites > 0) return StopOutcome::Incomplete;
  if (NewFiles().empty()) return StopOutcome::NothingWritten;
  const bool replacing = std::ranges::any_of(
      NewFiles(), [](const PendingNewFiles::NewFile& file) { return file.ReplacesAFile; });
  return replacing ? StopOutcome::LeftUnchanged : StopOutcome::NotCreated;
}
