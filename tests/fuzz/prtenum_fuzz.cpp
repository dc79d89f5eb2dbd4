// Random bytes as a per-year text file: opening and lookups stay inside the
// file and the buffers whatever its header, index and entries say.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "common/prtenum.h"

namespace {
struct InTempFolder {
  InTempFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("prtenum-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    (void)!chdir(dir.c_str());
    path = dir.string();
  }
  ~InTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InTempFolder folder;
  for (const char* name : {"ZK1W1_05.ZKE", "ZK1W1_05.ZKF"}) {
    FILE* f = std::fopen(name, "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  cEnumTexts texts(2005);
  for (int32_t group = 0; group < 4; ++group) {
    for (uint32_t key = 0; key < 3; ++key) {
      char* t = texts.GetText(group, key, 30, group & 1);
      std::free(t);
    }
  }
  return 0;
}
