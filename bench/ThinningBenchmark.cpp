// Measures the command-line program against what bounds it, each side by side with it in the
// same rounds, on a large dense dictionary-like file and on a realistic dictionary of about
// 15 MB:
//
// - file to file into a fresh destination: `cat`, which leaves its copy in memory, and the
//   disk's floor, `dd conv=fsync` writing the run's own output through to disk as the run
//   must before it reports success; beside them block copies and the thinning inside this
//   process, on one thread with each scan kernel the machine has, the plain one first;
// - into /dev/null, where no disk is in the way: `cat`, and the threaded run with one
//   worker after another more, which shows where more threads stop helping;
// - the start of the program on an empty and a 1 KiB file, against `cat`'s, over many runs;
// - the program's peak resident memory.
//
//   thinning_benchmark [SIZE_MB=256] [RUNS=7] [WORK_DIR] [ENCODING=shift_jis]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/CoreRuns.h"
#include "bench/DictionaryGenerator.h"
#include "bench/ProgramRun.h"
#include "thinning/ThinningRun.h"
#include "thinning/scan/Scan.h"
#include "thinning/stream/ParallelThinning.h"
#include "thinning/stream/UsableProcessors.h"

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

// One contender: a name and one timed run from `source` into `destination`.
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

double Best(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

Contender Program(
    const std::string& name, const std::string& program,
    const std::function<std::vector<std::string>(const fs::path&, const fs::path&)>& words) {
  return {name,
          [program, words](const fs::path& from, const fs::path& to) {
            return SecondsOfProgram(program, words(from, to), "/dev/null", "/dev/null");
          },
          {}};
}

Contender Cat(const std::string& name) {
  return {name,
          [](const fs::path& from, const fs::path& to) {
            return SecondsOfProgram("cat", {}, from, to);
          },
          {}};
}

Contender Thinner(const std::string& name) {
  return Program(name, GOIBAKO_CLI_PATH, [](const fs::path& from, const fs::path& to) {
    return std::vector<std::string>{"-p", from.string(), to.string()};
  });
}

// Runs each contender `runs` times, interleaved, each round starting with another
// contender, so that a slow phase of the machine, or the order, does not favour one side.
// A file destination is fresh each time, with no dirty pages of earlier runs left to
// write, outside the timing: overwriting a file or paying for another's writeback would
// skew the figure.
void TimeInRounds(std::vector<Contender>& contenders, int runs, const fs::path& source,
                  const fs::path& destination) {
  const bool toFile = destination != "/dev/null";
  for (int round = 0; round < runs; ++round) {
    for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
      Contender& contender =
          contenders[(turn + static_cast<std::size_t>(round)) % contenders.size()];
      if (toFile) {
        fs::remove(destination);
        ::sync();
      }
      contender.Seconds.push_back(contender.Run(source, destination));
    }
  }
}

void PrintSpeeds(const std::vector<Contender>& contenders, double mebibytes) {
  std::printf("  %-26s %10s %10s %10s  (MiB/s)\n", "", "best", "median", "worst");
  for (const Contender& contender : contenders) {
    const auto [fastest, slowest] =
        std::minmax_element(contender.Seconds.begin(), contender.Seconds.end());
    std::printf("  %-26s %10.0f %10.0f %10.0f\n", contender.Name.c_str(), mebibytes / *fastest,
                mebibytes / Median(contender.Seconds), mebibytes / *slowest);
  }
}

// How many times as long `ours` took as `theirs`: below 1 it was faster.
void PrintTimeRatio(const Contender& ours, const Contender& theirs) {
  std::printf("  %s: %.2f (best) %.2f (median) x the time of %s\n", ours.Name.c_str(),
              Best(ours.Seconds) / Best(theirs.Seconds),
              Median(ours.Seconds) / Median(theirs.Seconds), theirs.Name.c_str());
}

void PrintPeakMemory(const fs::path& source, const fs::path& dir) {
  const long peak = PeakKilobytesOfProgram(
      GOIBAKO_CLI_PATH, {"-p", source.string(), (dir / "peak.txt").string()}, dir / "peak.rss");
  std::printf("  goibako-thin peak memory: %.1f MiB resident\n", static_cast<double>(peak) / 1024);
}

void MeasureFileToFile(const fs::path& source, const fs::path& dir, const DictionaryFormat& format,
                       int runs) {
  // The run's own output, for the disk's floor to write through.
  const fs::path thinned = dir / "thinned.txt";
  RunThinning(source, thinned, {false, 0});
  std::vector<Contender> contenders = {
      Cat("cat"),
      Thinner("goibako-thin -p"),
      Program("disk floor (dd conv=fsync)", "dd",
              [thinned](const fs::path& /*from*/, const fs::path& to) {
                return std::vector<std::string>{"if=" + thinned.string(), "of=" + to.string(),
                                                "bs=1M", "conv=fsync", "status=none"};
              }),
      {"block copy",
       [](const fs::path& from, const fs::path& to) {
         return TimeInProcess([&] { CopyInBlocks(from, to); });
       },
       {}},
      {"block copy+fsync",
       [](const fs::path& from, const fs::path& to) {
         return TimeInProcess([&] { CopyInBlocks(from, to, true); });
       },
       {}},
      {"RunThinning",
       [](const fs::path& from, const fs::path& to) {
         return TimeInProcess([&] { RunThinning(from, to, {false, 0}); });
       },
       {}},
  };
  const std::size_t firstKernel = contenders.size();
  for (const ScanKernel& kernel : AvailableScanKernels()) {
    contenders.push_back({std::string("1 thread, ") + kernel.Name,
                          [&kernel, &format](const fs::path& from, const fs::path& to) {
                            return TimeInProcess(
                                [&] { ThinOnOneThread(from, to, kernel, format); });
                          },
                          {}});
  }
  const fs::path destination = dir / "destination.txt";
  TimeInRounds(contenders, runs, source, destination);
  std::printf(" file to file, %zu bytes of output (%.0f %%)\n",
              static_cast<std::size_t>(fs::file_size(thinned)),
              100.0 * static_cast<double>(fs::file_size(thinned)) /
                  static_cast<double>(fs::file_size(source)));
  PrintSpeeds(contenders, static_cast<double>(fs::file_size(source)) / (1 << 20));
  PrintTimeRatio(contenders[1], contenders[2]);
  PrintTimeRatio(contenders[1], contenders[0]);
  PrintTimeRatio(contenders[1], contenders[4]);
  PrintTimeRatio(contenders[5], contenders[3]);
  for (std::size_t kernel = firstKernel; kernel < contenders.size(); ++kernel) {
    PrintTimeRatio(contenders[kernel], contenders[2]);
  }
  for (std::size_t kernel = firstKernel + 1; kernel < contenders.size(); ++kernel) {
    PrintTimeRatio(contenders[kernel], contenders[firstKernel]);
  }
  fs::remove(thinned);
  fs::remove(destination);
}

void MeasureIntoNothing(const fs::path& source, const DictionaryFormat& format, int runs) {
  std::vector<Contender> contenders = {Cat("cat"), Thinner("goibako-thin -p")};
  const std::size_t firstSweep = contenders.size();
  const std::size_t processors = UsableProcessorCount();
  for (const std::size_t workers : {1, 2, 3, 4, 6, 8, 10, 12, 16}) {
    if (workers > processors) break;
    contenders.push_back({"threaded, " + std::to_string(workers) + " workers",
                          [workers, &format](const fs::path& from, const fs::path& /*to*/) {
                            return TimeInProcess([&] { ThinIntoNothing(from, workers, format); });
                          },
                          {}});
  }
  ::sync();
  TimeInRounds(contenders, runs, source, "/dev/null");
  std::printf(" into /dev/null\n");
  PrintSpeeds(contenders, static_cast<double>(fs::file_size(source)) / (1 << 20));
  PrintTimeRatio(contenders[1], contenders[0]);
  for (std::size_t sweep = firstSweep + 1; sweep < contenders.size(); ++sweep) {
    PrintTimeRatio(contenders[sweep], contenders[firstSweep]);
  }
}

void Measure(const char* title, const fs::path& source, const fs::path& dir,
             const DictionaryFormat& format, int runs) {
  std::printf("%s: %.1f MiB, %d runs each\n", title,
              static_cast<double>(fs::file_size(source)) / (1 << 20), runs);
  // Warm the page cache, so that every side reads from memory.
  CopyInBlocks(source, "/dev/null");
  MeasureFileToFile(source, dir, format, runs);
  MeasureIntoNothing(source, format, runs);
  PrintPeakMemory(source, dir);
}

// The start of the program, which a short file leaves as nearly all of its run, against
// `cat`'s on the same file, both into /dev/null.
void MeasureStart(const fs::path& dir, const DictionaryFormat& format) {
  constexpr int kRuns = 301;
  const fs::path empty = dir / "empty.txt";
  const fs::path small = dir / "small.txt";
  CopyInBlocks("/dev/null", empty);
  GenerateDictionary(small, 1024, 20261222, DictionaryShape::Realistic, format);
  for (const fs::path& source : {empty, small}) {
    std::vector<Contender> contenders = {Cat("cat"), Thinner("goibako-thin -p")};
    TimeInRounds(contenders, kRuns, source, "/dev/null");
    std::printf("start on %zu bytes, %d runs each: cat %.0f us, goibako-thin -p %.0f us (median)\n",
                static_cast<std::size_t>(fs::file_size(source)), kRuns,
                Median(contenders[0].Seconds) * 1e6, Median(contenders[1].Seconds) * 1e6);
    PrintTimeRatio(contenders[1], contenders[0]);
  }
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

  std::printf(
      "processors this process may use: %zu, threads that read and thin a big source: %zu\n",
      UsableProcessorCount(), DefaultWorkerCount());
  MeasureStart(dir, format);

  const fs::path dense = dir / "dense.txt";
  GenerateDictionary(dense, sizeMb << 20, 20261220, DictionaryShape::Dense, format);
  Measure("dense dictionary-like file", dense, dir, format, runs);
  fs::remove(dense);

  const fs::path realistic = dir / "realistic.txt";
  GenerateDictionary(realistic, std::uint64_t{15} * 1000 * 1000, 20261221,
                     DictionaryShape::Realistic, format);
  Measure("realistic dictionary", realistic, dir, format, runs);
  fs::remove_all(dir);
  return 0;
}
