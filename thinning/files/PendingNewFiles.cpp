#include "thinning/files/PendingNewFiles.h"

#include <system_error>

namespace {

// Never destroyed: a stop holds the lock until the process ends.
std::mutex& Mutex() {
  static auto* const mutex = new std::mutex;
  return *mutex;
}

std::list<std::filesystem::path>& Names() {
  static auto* const names = new std::list<std::filesystem::path>;
  return *names;
}

}  // namespace

std::unique_lock<std::mutex> PendingNewFiles::Lock() { return std::unique_lock(Mutex()); }

PendingNewFiles::Entry PendingNewFiles::Add(std::filesystem::path name) {
  Names().push_front(std::move(name));
  return Names().begin();
}

void PendingNewFiles::Drop(Entry entry) { Names().erase(entry); }

bool StopReplacements() {
  Mutex().lock();
  for (const std::filesystem::path& name : Names()) {
    std::error_code ignored;
    if (!name.empty()) std::filesystem::remove(name, ignored);
  }
  return !Names().empty();
}
