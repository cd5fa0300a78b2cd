// Measures the thinning run against a plain block copy of the same file, both file to
// file, and reports the peak resident memory of the whole process.
//
//   thinning_benchmark [SIZE_MB] [RUNS] [WORK_DIR]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DictionaryGenerator.h"
#include "ThinningRun.h"

namespace {

namespace fs = std::filesystem;

void CopyInBlocks(const fs::path& from, const fs::path& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (!in || !out) std::exit(1);
  std::setvbuf(in, nullptr, _IONBF, 0);
  std::setvbuf(out, nullptr, _IONBF, 0);
  std::vector<char> block(1U << 20);
  for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), in)) > 0;) {
    if (std::fwrite(block.data(), 1, got, out) != got) std::exit(1);
  }
  std::fclose(in);
  if (std::fclose(out) != 0) std::exit(1);
}

// One timing of `work`, in seconds. Dirty pages of earlier runs are written out first, so
// that no run pays for another's writeback.
double Seconds(const std::function<void()>& work) {
  ::sync();
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t sizeMb = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 256;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const fs::path dir = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / "goibako-bench";
  fs::create_directories(dir);
  const fs::path source = dir / "dictionary.txt";
  const fs::path thinned = dir / "thinned.txt";
  const fs::path copied = dir / "copied.txt";

  GenerateDictionary(source, sizeMb << 20, 20261220);
  const double megabytes = static_cast<double>(fs::file_size(source)) / (1 << 20);

  // Warm the page cache, so that both sides read from memory.
  CopyInBlocks(source, copied);
  double copyTime = 1e30;
  double thinTime = 1e30;
  // Interleaved, so that a slow phase of the machine hits both sides alike.
  for (int run = 0; run < runs; ++run) {
    copyTime = std::min(copyTime, Seconds([&] { CopyInBlocks(source, copied); }));
    thinTime = std::min(thinTime, Seconds([&] { RunThinning(source, thinned, {false, 0}); }));
  }

  std::printf("source:        %.0f MiB, %.0f%% kept\n", megabytes,
              100.0 * static_cast<double>(fs::file_size(thinned)) /
                  static_cast<double>(fs::file_size(source)));
  std::printf("plain copy:    %.0f MiB/s (best of %d)\n", megabytes / copyTime, runs);
  std::printf("thinning run:  %.0f MiB/s (best of %d)\n", megabytes / thinTime, runs);
  std::printf("ratio:         %.2f of the plain copy\n", copyTime / thinTime);
  std::printf("peak memory:   %.1f MiB resident\n",
              static_cast<double>(PeakResidentKilobytes()) / 1024);
  fs::remove_all(dir);
  return 0;
}
