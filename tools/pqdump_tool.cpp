// pqdump: prints a member's stored print queue as readable lines.
//
//   pqdump DIR KEY PLAN
//
// Reads the chain 1100.. of KEY and PLAN from the client-data store in DIR,
// checks it as the print side would read it, and prints one line per chunk
// header and one per record (page code, field number, value).
//
// Client texts (names, text fields) are shown in UTF-8 (see toolterm.h).
//
// Exit status: 0 a sound queue, 1 no store, no queue or a fault (named on
// standard error after the lines read before it), 2 wrong arguments (a usage
// line that names the wrong one).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "output/pagewriter.h"
#include "output/printrecord_reader.h"
#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"
#include "tools/toolterm.h"

namespace {

const char kUsage[] = "pqdump DIR KEY PLAN";

std::string Printable(const char* text) { return toolterm::Latin1ForTerminal(text, true); }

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
    if (record.tag == kTagText) {
      std::printf("  text %u \"%s\"\n", record.field,
                  toolterm::Latin1ForTerminal(record.text, record.textLength, true).c_str());
    } else {
      std::printf("  %s\n", DescribePrintRecord(record).c_str());
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  uint32_t key = 0;
  int32_t plan = 0;
  if (const int exit = toolterm::OpenMemberStore("pqdump", kUsage, argc, argv, &key, &plan); exit >= 0) return exit;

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
