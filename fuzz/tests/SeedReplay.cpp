// Runs a fuzz target's checks without libFuzzer, on the inputs named: each argument is an
// input file or a folder of them, such as a seed corpus. A broken property aborts the
// program, naming it, right after the name of the input that broke it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& argument) {
  if (!std::filesystem::is_directory(argument)) return {argument};
  std::vector<std::filesystem::path> inputs(std::filesystem::directory_iterator(argument), {});
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

bool Replay(const std::filesystem::path& input) {
  // Held exactly as long as the input, as libFuzzer does, so that a read past it is seen.
  std::vector<char> bytes(std::filesystem::file_size(input));
  std::ifstream file(input, std::ios::binary);
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    std::cerr << "cannot read " << input << '\n';
    return false;
  }
  std::cout << input.string() << std::endl;  // flushed: a broken property aborts
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t replayed = 0;
  for (int k = 1; k < argc; ++k) {
    for (const std::filesystem::path& input : InputsOf(argv[k])) {
      if (!Replay(input)) return 1;
      ++replayed;
    }
  }
  std::cout << "replayed " << replayed << " inputs\n";
  // No input at all means nothing was checked.
  return replayed > 0 ? 0 : 1;
}
