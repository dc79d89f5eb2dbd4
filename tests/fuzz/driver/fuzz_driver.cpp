// A small stand-in for a coverage-guided fuzzer: replays every file of the
// seed corpus, then feeds a fixed number of inputs made by mutating the seeds
// (bit flips, byte changes, cuts, splices, repeats) and purely random ones.
// The run is deterministic (fixed seed), so a failure replays the same way.
// Sanitizers report what goes wrong; the driver only supplies inputs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Run(const std::vector<uint8_t>& input) {
  // Copy into an exact-size heap block so that an over-read is seen.
  auto* block = static_cast<uint8_t*>(std::malloc(input.size() ? input.size() : 1));
  if (!input.empty()) std::copy(input.begin(), input.end(), block);
  LLVMFuzzerTestOneInput(block, input.size());
  std::free(block);
}

std::vector<uint8_t> Mutate(const std::vector<std::vector<uint8_t>>& seeds, std::mt19937& rng) {
  std::vector<uint8_t> out;
  if (!seeds.empty() && rng() % 8 != 0) out = seeds[rng() % seeds.size()];
  int steps = 1 + static_cast<int>(rng() % 6);
  for (int s = 0; s < steps; ++s) {
    switch (rng() % 7) {
      case 0:  // random bytes appended
        for (int i = static_cast<int>(rng() % 32); i > 0; --i) out.push_back(static_cast<uint8_t>(rng()));
        break;
      case 1:  // cut
        if (!out.empty()) out.resize(rng() % out.size());
        break;
      case 2:  // flip a bit
        if (!out.empty()) out[rng() % out.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 3:  // set an interesting byte
        if (!out.empty()) {
          static const uint8_t kBytes[] = {0, 0xFF, 0x7F, 0x80, '~', '0', '9', '-', '.', ' ', 0xF1};
          out[rng() % out.size()] = kBytes[rng() % sizeof kBytes];
        }
        break;
      case 4:  // splice another seed
        if (!seeds.empty()) {
          const auto& other = seeds[rng() % seeds.size()];
          if (!other.empty()) {
            size_t from = rng() % other.size();
            out.insert(out.begin() + static_cast<long>(out.empty() ? 0 : rng() % out.size()),
                       other.begin() + static_cast<long>(from), other.end());
          }
        }
        break;
      case 5:  // repeat a chunk
        if (!out.empty() && out.size() < 100000) {
          size_t from = rng() % out.size();
          size_t len = 1 + rng() % (out.size() - from);
          std::vector<uint8_t> chunk(out.begin() + static_cast<long>(from),
                                     out.begin() + static_cast<long>(from + len));
          out.insert(out.begin() + static_cast<long>(from), chunk.begin(), chunk.end());
        }
        break;
      default:  // erase a byte
        if (!out.empty()) out.erase(out.begin() + static_cast<long>(rng() % out.size()));
        break;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::vector<uint8_t>> seeds;
  if (argc > 1 && std::filesystem::is_directory(argv[1])) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(argv[1]))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
      std::ifstream f(p, std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
      Run(seeds.back());
    }
  }
  long runs = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10000;
  std::mt19937 rng(20050101u);
  for (long i = 0; i < runs; ++i) Run(Mutate(seeds, rng));
  std::printf("fuzz: %zu seeds, %ld generated inputs, no failure\n", seeds.size(), runs);
  return 0;
}
