// Runs the thinning tests with the scans of one kernel: --scan-kernel=NAME picks
// it (the widest available when not given). A kernel this processor cannot run makes
// the program exit with kSkipped, which the test runner counts as skipped.

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "thinning/scan/Scan.h"

namespace {

constexpr int kSkipped = 77;
constexpr std::string_view kOption = "--scan-kernel=";

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (!argument.starts_with(kOption)) continue;
    const std::string_view name = argument.substr(kOption.size());
    const ScanKernel* kernel = FindScanKernel(name);
    if (kernel == nullptr) {
      std::printf("The %.*s scan is not available here.\n", static_cast<int>(name.size()),
                  name.data());
      return kSkipped;
    }
    UseScanKernel(*kernel);
  }
  return RUN_ALL_TESTS();
}
