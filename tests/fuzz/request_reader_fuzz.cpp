// The server-mode request reader on arbitrary pipe bytes: it must never
// write past the family table, and every request it returns must fit it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "clientdata/family.h"
#include "common/settings.h"
#include "engine/protocol.h"

namespace {

class BufferInput : public RequestInput {
 public:
  BufferInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Read(void* buf, size_t n) override {
    if (size_ - pos_ < n) {
      pos_ = size_;
      return false;
    }
    std::memcpy(buf, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  void Hello() override {}
  void BatchHeader() override {}

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

std::string g_scratch;

void RemoveScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_scratch, ec);
}

// Internal errors go to the event log: keep it in a folder of its own,
// removed at the end.
void EnterScratchFolder() {
  if (!g_scratch.empty()) return;
  std::string tmpl = (std::filesystem::temp_directory_path() / "calcengine-fuzz-XXXXXX").string();
  if (!mkdtemp(tmpl.data()) || chdir(tmpl.c_str()) != 0) std::abort();
  g_scratch = tmpl;
  std::strcpy(LogDirectory, tmpl.c_str());
  std::atexit(RemoveScratchFolder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchFolder();
  RunMode = 0;
  PendingRecords = 0;
  BufferInput in(data, size);
  for (int requests = 0; requests < 1000; ++requests) {
    RequestEnd end;
    int32_t count = ReadServerRequest(in, &end);
    if (end != RequestEnd::kRequest) break;
    if (count < 1 || DependantCount > static_cast<uint32_t>(kMaxDependants)) std::abort();
  }
  return 0;
}
