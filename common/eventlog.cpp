#include "common/eventlog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/settings.h"
#include "platform/os/os.h"

namespace {

constexpr size_t kLineBuffer = 1000;  // line, line end and NUL

void AppendLine(const char* path, const std::string& line) {
  FILE* f = std::fopen(path, "ab");
  if (!f) return;  // a log file that cannot be opened is skipped
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

struct ExitNode {
  ExitNode* prev;
  ExitNode* next;
  void* object;
};

struct ExitRegistryList {
  ExitNode sentinel{&sentinel, &sentinel, nullptr};
  size_t count = 0;
  ~ExitRegistryList() {
    ExitNode* n = sentinel.next;
    while (n != &sentinel) {
      ExitNode* next = n->next;
      std::free(n->object);
      delete n;
      n = next;
    }
    sentinel.next = sentinel.prev = &sentinel;
    count = 0;
  }
};

ExitRegistryList& ExitRegistry() {
  static ExitRegistryList registry;
  return registry;
}

uint32_t g_allocLimit = 0;

// Zero-filled blocks handed back by RecycleBlock, oldest first.  The output
// slots open and close a buffer of the same size several times a family:
// keeping it saves a calloc that clears all of it, where only the part used
// needs clearing.
struct SpareBlocks {
  static constexpr int kCount = 4;
  void* block[kCount] = {};
  uint32_t size[kCount] = {};
  int count = 0;
  bool gone = false;  // past the end of the process: nothing is kept
  ~SpareBlocks() {
    for (int i = 0; i < count; ++i) std::free(block[i]);
    count = 0;
    gone = true;
  }
  // The kept block of exactly bytes bytes, taken out of the list; null when none.
  void* Take(uint32_t bytes) {
    for (int i = count - 1; i >= 0; --i) {
      if (size[i] != bytes) continue;
      void* found = block[i];
      for (int j = i + 1; j < count; ++j) {
        block[j - 1] = block[j];
        size[j - 1] = size[j];
      }
      --count;
      return found;
    }
    return nullptr;
  }
  void Keep(void* b, uint32_t bytes) {
    if (gone) {
      std::free(b);
      return;
    }
    if (count == kCount) {
      std::free(block[0]);
      for (int j = 1; j < count; ++j) {
        block[j - 1] = block[j];
        size[j - 1] = size[j];
      }
      --count;
    }
    block[count] = b;
    size[count] = bytes;
    ++count;
  }
};

// Constant-initialised (ready before any other initialisation), so that no
// first-use guard is paid on every AllocBlock.
constinit SpareBlocks g_spares;

SpareBlocks& Spares() { return g_spares; }

}  // namespace

int32_t (*EventLogClientHook)() = nullptr;
void (*EventLogLineHook)() = nullptr;

std::string FormatEventLine(const char* text) {
  os::LocalTime now = os::Now();
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", now.month % 100, now.day % 100, now.year % 100);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour % 100, now.minute % 100, now.second % 100);
  char line[kLineBuffer];
  // The date text is MM/DD/YY: the line shows it as YY/MM/DD.
  std::snprintf(line, kLineBuffer - 2, "~D=%.2s/%.2s/%.2s-%.5s ~U=%-4s ~Y=%d ~V=%d ~T=1 ~C=%-7d ~F=%s ~M=calcs:%s",
                date + 6, date, date + 3, time, StationCode, static_cast<int>(TaxYear),
                static_cast<int>(VersionNumber), EventLogClientHook ? EventLogClientHook() : 0,
                LogDirectory, text ? text : "");
  for (char* p = line; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c > 0x7E) *p = ' ';
  }
  return line;
}

void EventLog(const char* text, int32_t) {
  std::string line = FormatEventLine(text) + "\r\n";
  AppendLine("log/ZK#EVENT.TXT", line);
  std::string second = std::string(LogDirectory) + "/log/ZK#EVENT.TXT";
  AppendLine(second.c_str(), line);
  if (EventLogLineHook) EventLogLineHook();
}

void LogErrorNumber(int32_t number, int32_t) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  EventLog(text);
}

void cErrorLog::LogNumber(int32_t number, int32_t unused) { LogErrorNumber(number, unused); }

void cErrorLog::Log(const char* text, int32_t unused) { EventLog(text, unused); }

cErrorLog* GetErrorLog() {
  static cErrorLog* log = [] {
    void* memory = std::malloc(sizeof(cErrorLog));
    return memory ? static_cast<cErrorLog*>(RegisterForExit(new (memory) cErrorLog)) : nullptr;
  }();
  return log;
}

void* RegisterForExit(void* object) {
  ExitRegistryList& reg = ExitRegistry();
  ExitNode* node = new (std::nothrow) ExitNode{reg.sentinel.prev, &reg.sentinel, object};
  if (!node) return object;
  reg.sentinel.prev->next = node;
  reg.sentinel.prev = node;
  ++reg.count;
  return object;
}

void* AllocBlock(uint32_t size, uint32_t minimum, uint32_t* obtained, int32_t callerCode) {
  if (minimum > size) size = minimum;
  if (obtained) *obtained = 0;
  // Signed steps: a minimum below 256 must not wrap the size round.
  for (int64_t n = size; n >= minimum && n > 0; n -= 256) {
    uint32_t bytes = static_cast<uint32_t>(n);
    void* block = nullptr;
    if (g_allocLimit == 0 || bytes <= g_allocLimit) {
      block = Spares().Take(bytes);
      if (!block) block = std::calloc(1, bytes);
    }
    if (block) {
      if (obtained) *obtained = bytes;
      return block;
    }
  }
  LogErrorNumber(333, callerCode);
  return nullptr;
}

void* FreeBlock(void* block) {
  std::free(block);
  return nullptr;
}

void* RecycleBlock(void* block, uint32_t size, uint32_t used) {
  if (!block) return nullptr;
  if (size == 0) return FreeBlock(block);
  std::memset(block, 0, used < size ? used : size);
  Spares().Keep(block, size);
  return nullptr;
}

void SetAllocLimitForTesting(uint32_t limit) { g_allocLimit = limit; }
