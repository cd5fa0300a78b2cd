// Measures the thinning against `cat` and a plain block copy of the same file, all file to
// file into a fresh destination, on a large dense dictionary-like file and on a realistic
// dictionary of about 15 MB; reports the spread of the runs and the command-line program's
// peak resident memory. The thinning writes its destination through to disk before it
// reports success and `cat` does not, so a block copy that does is timed as well, and so is
// the thinning on one thread with each scan kernel the machine has, beside the plain one.
//
//   thinning_benchmark [SIZE_MB=256] [RUNS=7] [WORK_DIR]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DictionaryGenerator.h"
#include "OneThreadRun.h"
#include "ParallelThinning.h"
#include "ProgramRun.h"
#include "ThinningRun.h"
#include "thinning/scan/Scan.h"

namespace {

namespace fs = std::filesystem;

// A copy in 1 MiB blocks; `synced` writes it through to disk before it counts as done, as
// the thinning does, so that the two are compared on the same promise.
void CopyInBlocks(const fs::path& from, const fs::path& to, bool synced = false) {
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
  if (synced && ::fsync(fileno(out)) != 0) std::exit(1);
  if (std::fclose(out) != 0) std::exit(1);
}

// One contender: a name and one timed run from `source` into the fresh file `destination`.
struct Contender {
  std::string Name;
  std::function<double(const fs::path& source, const fs::path& destination)> Run;
  std::vector<double> Seconds;
};

double TimeInProcess(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Measure(const char* title, const fs::path& source, const fs::path& destination, int runs) {
  std::vector<Contender> contenders = {
      {"cat",
       [&](const fs::path& from, const fs::path& to) {
         return SecondsOfProgram("cat", {}, from, to);
       },
       {}},
      {"goibako-thin -p",
       [&](const fs::path& from, const fs::path& to) {
         return SecondsOfProgram(GOIBAKO_CLI_PATH, {"-p", from.string(), to.string()}, "/dev/null",
                                 "/dev/null");
       },
       {}},
      {"block copy",
       [](const fs::path& from, const fs::path& to) {
         return TimeInProcess([&] { CopyInBlocks(from, to); });
       },
       {}},
      {"RunThinning",
       [](const fs::path& from, const fs::path& to) {
         return TimeInProcess([&] { RunThinning(from, to, {false, 0}); });
       },
       {}},
      {"block copy+fsync",
       [](const fs::path& from, const fs::path& to) {
         return TimeInProcess([&] { CopyInBlocks(from, to, true); });
       },
       {}},
  };
  const std::size_t firstKernel = contenders.size();
  for (const ScanKernel& kernel : AvailableScanKernels()) {
    contenders.push_back({std::string("1 thread, ") + kernel.Name,
                          [&kernel](const fs::path& from, const fs::path& to) {
                            return TimeInProcess([&] { ThinOnOneThread(from, to, kernel); });
                          },
                          {}});
  }

  // Warm the page cache, so that every side reads from memory.
  CopyInBlocks(source, destination);
  const double mebibytes = static_cast<double>(fs::file_size(source)) / (1 << 20);
  // Interleaved, and each round starting with another contender, so that a slow phase of
  // the machine, or the order, does not favour one side.
  for (int round = 0; round < runs; ++round) {
    for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
      Contender& contender =
          contenders[(turn + static_cast<std::size_t>(round)) % contenders.size()];
      // A fresh destination, and no dirty pages of earlier runs left to write, outside the
      // timing: overwriting a file or paying for another's writeback would skew the figure.
      fs::remove(destination);
      ::sync();
      contender.Seconds.push_back(contender.Run(source, destination));
    }
  }

  std::printf("%s: %.1f MiB, %d runs each\n", title, mebibytes, runs);
  std::printf("  %-18s %10s %10s %10s  (MiB/s)\n", "", "best", "median", "worst");
  for (const Contender& contender : contenders) {
    const auto [fastest, slowest] =
        std::minmax_element(contender.Seconds.begin(), contender.Seconds.end());
    std::printf("  %-18s %10.0f %10.0f %10.0f\n", contender.Name.c_str(), mebibytes / *fastest,
                mebibytes / Median(contender.Seconds), mebibytes / *slowest);
  }
  const auto ratio = [&](std::size_t ours, std::size_t theirs) {
    const auto& a = contenders[ours].Seconds;
    const auto& b = contenders[theirs].Seconds;
    std::printf("  %s / %s: %.2f (best), %.2f (median)\n", contenders[ours].Name.c_str(),
                contenders[theirs].Name.c_str(),
                *std::min_element(b.begin(), b.end()) / *std::min_element(a.begin(), a.end()),
                Median(b) / Median(a));
  };
  ratio(1, 0);
  ratio(3, 2);
  ratio(1, 4);
  // Each kernel against the written-through copy, and the others against the plain one.
  for (std::size_t kernel = firstKernel; kernel < contenders.size(); ++kernel) ratio(kernel, 4);
  for (std::size_t kernel = firstKernel + 1; kernel < contenders.size(); ++kernel) {
    ratio(kernel, firstKernel);
  }
  const long peak =
      PeakKilobytesOfProgram(GOIBAKO_CLI_PATH, {"-p", source.string(), destination.string()},
                             destination.string() + ".rss");
  std::printf("  goibako-thin peak memory: %.1f MiB resident\n", static_cast<double>(peak) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t sizeMb = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 256;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const fs::path dir = argc > 3 && *argv[3] != '\0' ? fs::path(argv[3])
                                                    : fs::temp_directory_path() / "goibako-bench";
  // The encoding the files are written in, named as --encoding names it.
  const std::string encoding = argc > 4 ? argv[4] : "shift_jis";
  const DictionaryFormat& format = encoding == "utf-8"    ? kUtf8Format
                                   : encoding == "euc-jp" ? kEucJpFormat
                                                          : kShiftJisFormat;
  fs::create_directories(dir);
  const fs::path destination = dir / "destination.txt";

  std::printf("cores: %u, worker threads for big sources: %zu\n",
              std::thread::hardware_concurrency(), DefaultWorkerCount());
  const fs::path dense = dir / "dense.txt";
  GenerateDictionary(dense, sizeMb << 20, 20261220, DictionaryShape::Dense, format);
  Measure("dense dictionary-like file", dense, destination, runs);
  fs::remove(dense);

  const fs::path realistic = dir / "realistic.txt";
  GenerateDictionary(realistic, std::uint64_t{15} * 1000 * 1000, 20261221,
                     DictionaryShape::Realistic, format);
  Measure("realistic dictionary", realistic, destination, runs);
  fs::remove_all(dir);
  return 0;
}
