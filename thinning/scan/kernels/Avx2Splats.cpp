// The AVX2 kernel's table of byte constants.
#include "thinning/scan/kernels/Avx2Kernel.h"

#if defined(__x86_64__)
namespace byte_search {
namespace {
constexpr std::array<SplatBytes, 256> MakeSplats() {
  std::array<SplatBytes, 256> splats{};
  for (std::size_t c = 0; c < 256; ++c) splats[c].fill(static_cast<unsigned char>(c));
  return splats;
}
}  // namespace
const std::array<SplatBytes, 256> kAvx2Splats = MakeSplats();
}  // namespace byte_search
#endif
