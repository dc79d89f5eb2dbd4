// Store and read speed of the flat client-data library for a print-queue
// sized record.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"

namespace {

// The directory name is fixed and nothing here removes it, so both benchmarks work in the same
// store; each must close it before the next one opens it.
std::string OpenBenchStore() {
  std::string dir = (std::filesystem::temp_directory_path() / "calcengine-bench-store").string();
  std::filesystem::create_directories(dir);
  RYLFLAT_Init_t init;
  if (RylFlatInitRecord(dir, &init)) RYLFLAT_Init(&init);
  return dir;
}

void BM_StoreRecord(benchmark::State& state) {
  OpenBenchStore();
  std::vector<unsigned char> rec(static_cast<size_t>(state.range(0)), 0x5A);
  int32_t key = 0;
  // The keys run 1 to 63, then 0, then 1 again, so from the 65th write on the loop stores under
  // keys it has already used.
  for (auto _ : state) RYLFLAT_SetRec(nullptr, ++key % 64, 30, 0, rec.data(), static_cast<uint32_t>(rec.size()));
  state.SetBytesProcessed(state.iterations() * state.range(0));
  RYLFLAT_Close();
}
BENCHMARK(BM_StoreRecord)->Arg(4096)->Arg(64 * 1024)->Arg(1 << 20);

void BM_ReadRecord(benchmark::State& state) {
  OpenBenchStore();
  std::vector<unsigned char> rec(static_cast<size_t>(state.range(0)), 0x5A);
  // Stored before the timed loop so that the reads have a record to find, one exactly the size of
  // the buffer.
  RYLFLAT_SetRec(nullptr, 1, 30, 0, rec.data(), static_cast<uint32_t>(rec.size()));
  uint32_t got = 0;
  for (auto _ : state) RYLFLAT_GetRec(nullptr, 1, 30, 0, rec.data(), static_cast<uint32_t>(rec.size()), &got);
  state.SetBytesProcessed(state.iterations() * state.range(0));
  RYLFLAT_Close();
}
BENCHMARK(BM_ReadRecord)->Arg(4096)->Arg(64 * 1024)->Arg(1 << 20);

}  // namespace
