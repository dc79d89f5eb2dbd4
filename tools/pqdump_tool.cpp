// pqdump: prints a member's stored print queue as readable lines.
//
//   pqdump DIR KEY PLAN
//
// Reads the chain 1100.. of KEY and PLAN from the client-data store in DIR,
// checks it as the print side would read it, and prints one line per chunk
// header and one per record (page code, field number, value).
//
// Exit status: 0 a sound queue, 1 no queue or a fault (named on standard
// error after the lines read before it), 2 wrong arguments.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "output/printrecord_reader.h"
#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"

namespace {

int Usage() {
  std::fputs("usage: pqdump DIR KEY PLAN\n", stderr);
  return 2;
}

bool ParseNumber(const char* text, uint64_t highest, uint64_t* out) {
  if (!text || !*text) return false;
  uint64_t v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + static_cast<uint64_t>(*p - '0');
    if (v > highest) return false;
  }
  *out = v;
  return true;
}

// Bytes outside printable ASCII as \xNN.
std::string Printable(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      out += esc;
    }
  }
  return out;
}

class Printer : public cPrintQueueVisitor {
 public:
  void Header(uint32_t chunk, const PrintHeaderFields& h) override {
    std::printf("chunk %u: header %u, length %u, continuation %u, client %u, \"%s, %s\", sin \"%s\", language %c,"
                " plan '%c', version %u, states %u/%u, flags 0x%02X\n",
                chunk, h.headerLength, h.recordLength, h.continuation, h.clientNumber,
                Printable(h.lastName).c_str(), Printable(h.firstName).c_str(), Printable(h.sin).c_str(),
                h.language ? h.language : '?', h.planLetter ? h.planLetter : '?', h.versionNumber,
                h.federalEfileState, h.quebecEfileState, h.flags);
    if (h.extended)
      std::printf("  title \"%s\", client code \"%s\", edition %d\n", Printable(h.planTitle).c_str(),
                  Printable(h.clientCode).c_str(), h.editionCode);
  }
  void Record(uint32_t, uint32_t, const PrintRecord& record) override {
    std::printf("  %s\n", DescribePrintRecord(record).c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string dir = argv[1];
  uint64_t key, plan;
  if (!ParseNumber(argv[2], UINT32_MAX, &key) || !ParseNumber(argv[3], 6, &plan)) return Usage();
  if (!std::filesystem::exists(std::filesystem::path(dir) / RYLFLAT_DatabaseName)) {
    std::fprintf(stderr, "pqdump: no client-data store in %s\n", dir.c_str());
    return 1;
  }

  RYLFLAT_Init_t init;
  if (!RylFlatInitRecord(dir, &init)) return Usage();
  const int rc = RYLFLAT_Init(&init);
  if (rc != RYLFLAT_OK) {
    std::fprintf(stderr, "pqdump: %s\n", RylFlatCodeName(rc));
    return 1;
  }

  std::vector<std::vector<uint8_t>> chunks;
  const bool found = LoadPrintQueueChunks(static_cast<uint32_t>(key), static_cast<int32_t>(plan), &chunks);
  int status = 0;
  if (!found) {
    std::fprintf(stderr, "pqdump: no print queue for %llu plan %llu\n", static_cast<unsigned long long>(key),
                 static_cast<unsigned long long>(plan));
    status = 1;
  } else {
    Printer printer;
    const PrintQueueCheck check = WalkPrintQueue(chunks, &printer);
    if (check.error != kPrintQueueOk) {
      std::fprintf(stderr, "pqdump: %s%s%s%s in chunk %u at %u\n", PrintQueueErrorText(check.error),
                   check.error == kPrintQueueBadRecord ? " (" : "",
                   check.error == kPrintQueueBadRecord ? PrintRecordStatusText(check.recordStatus) : "",
                   check.error == kPrintQueueBadRecord ? ")" : "", check.chunk, check.offset);
      status = 1;
    }
  }
  RYLFLAT_Close();
  return status;
}
