// returnsummary: one readable summary of a member's return, from what the
// engine stored.
//
//   returnsummary DIR KEY PLAN
//
// Reads the member's print queue (the chain 1100.. of KEY and PLAN) as
// pqdump does and takes the main lines of the printed returns from it: of
// the T1 General pages, lines 150, 236, 260, 420, 428, 435, 482 and the
// refund (484) or balance owing (485); of the TP-1 pages, when the queue
// holds them, lines 199, 299, 413 and the refund (478) or balance (479).
// The pages write a zero line as no record, so a line the pages hold no
// record of reads 0.00.  Then the e-filing state of each return, from the
// member's result variables "netf_f" and "netf_q", and "rese" (the
// calculation refused).
//
// Client texts (the name) are shown in UTF-8 (see toolterm.h).
//
// Exit status: 0 a summary, 1 no store, no queue or a fault in the queue
// (named on standard error), 2 wrong arguments.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "output/pagewriter.h"
#include "output/printrecord_reader.h"
#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"
#include "tools/toolterm.h"

namespace {

const char kUsage[] = "returnsummary DIR KEY PLAN";

// The pages of the T1 General: "F" and two digits, the first the page set
// of the province of residence (0 to 6), the second the page (1 to 4);
// "F07" is the one page of a rental-only return.
bool IsT1Page(const char* code) {
  if (code[0] != 'F' || code[1] < '0' || code[1] > '6') return false;
  if (code[1] == '0' && code[2] == '7') return true;
  return code[2] >= '1' && code[2] <= '4';
}

// The pages of the TP-1: "Q01" to "Q04".
bool IsTp1Page(const char* code) { return code[0] == 'Q' && code[1] == '0' && code[2] >= '1' && code[2] <= '4'; }

enum class Return { kNone, kT1, kTp1 };

// Collects the amounts of the two returns' pages by field (the last one
// written when a field is written twice) and the name of the header.
class Collector : public cPrintQueueVisitor {
 public:
  void Header(uint32_t chunk, const PrintHeaderFields& h) override {
    if (chunk != 0) return;
    firstName = toolterm::Latin1ForTerminal(h.firstName, false);
    lastName = toolterm::Latin1ForTerminal(h.lastName, false);
  }
  void Record(uint32_t, uint32_t, const PrintRecord& r) override {
    if (r.tag == kTagPageStart) {
      current_ = IsT1Page(r.pageCode) ? Return::kT1 : IsTp1Page(r.pageCode) ? Return::kTp1 : Return::kNone;
      if (current_ == Return::kT1) hasT1 = true;
      if (current_ == Return::kTp1) hasTp1 = true;
      return;
    }
    if (r.tag != kTagAmount32 && r.tag != kTagAmount64) return;
    if (current_ == Return::kT1) t1[r.field] = r.amount;
    if (current_ == Return::kTp1) tp1[r.field] = r.amount;
  }

  std::string firstName, lastName;
  bool hasT1 = false, hasTp1 = false;
  std::map<uint16_t, int64_t> t1, tp1;

 private:
  Return current_ = Return::kNone;
};

int64_t Line(const std::map<uint16_t, int64_t>& lines, uint16_t field) {
  const auto it = lines.find(field);
  return it == lines.end() ? 0 : it->second;
}

// Cents as dollars with thousands separators: "-1,234.56".
std::string Money(int64_t cents) {
  const bool negative = cents < 0;
  // The magnitude as unsigned, so that the lowest int64 is shown too.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  std::string digits = std::to_string(magnitude / 100);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  char cents2[4];
  std::snprintf(cents2, sizeof cents2, "%02u", static_cast<unsigned>(magnitude % 100));
  return (negative ? "-" : "") + grouped + "." + cents2;
}

void Row(const char* label, int line, int64_t cents) {
  char what[64];
  std::snprintf(what, sizeof what, "%s (line %d)", label, line);
  std::printf("    %-42s %14s\n", what, Money(cents).c_str());
}

// The refund, the balance owing, or neither.
void Outcome(int64_t refund, int refundLine, int64_t owing, int owingLine) {
  if (refund != 0) {
    Row("refund", refundLine, refund);
  } else if (owing != 0) {
    Row("balance owing", owingLine, owing);
  } else {
    char what[64];
    std::snprintf(what, sizeof what, "refund or balance (lines %d, %d)", refundLine, owingLine);
    std::printf("    %-42s %14s\n", what, "nil");
  }
}

// What "netf_f" and "netf_q" hold.
const char* NetFileMeaning(const std::string& value) {
  if (value == "1") return "no such return to file";
  if (value == "2") return "not e-filed (NetFile not chosen)";
  if (value == "3") return "refused for e-filing";
  if (value == "4") return "transmission written";
  if (value == "5") return "kept as stored before the run";
  if (value == "6") return "already transmitted and accepted";
  if (value.empty()) return "not stored";
  return "unknown state";
}

void EfileStates(int32_t key, int32_t plan) {
  std::vector<FlatVariable> vars;
  std::map<std::string, std::string> byName;
  if (RylFlatListVars(key, plan, &vars) == RYLFLAT_OK)
    for (const auto& v : vars) byName[v.name] = v.value;
  std::printf("  e-filing:\n");
  if (byName.empty()) {
    std::printf("    no result variables stored\n");
    return;
  }
  const struct {
    const char* label;
    const char* name;
  } returns[] = {{"federal return", "netf_f"}, {"Quebec return", "netf_q"}};
  for (const auto& r : returns) {
    const std::string value = byName.count(r.name) ? byName[r.name] : "";
    std::printf("    %-16s %s=%-3s %s\n", r.label, r.name, toolterm::Shown(value.c_str()).c_str(),
                NetFileMeaning(value));
  }
  if (byName["rese"] == "1") std::printf("    the calculation was refused (rese=1)\n");
  if (byName.count("resw"))
    std::printf("    messages on the errors and warnings page: %s\n", toolterm::Shown(byName["resw"].c_str()).c_str());
}

void Summary(uint64_t key, uint64_t plan, const Collector& c) {
  std::string name = c.firstName;
  if (!c.lastName.empty()) name += (name.empty() ? "" : " ") + c.lastName;
  std::printf("member %llu (plan %llu): %s\n", static_cast<unsigned long long>(key),
              static_cast<unsigned long long>(plan), name.empty() ? "(no name)" : name.c_str());
  if (c.hasT1) {
    std::printf("  T1 General\n");
    Row("total income", 150, Line(c.t1, 150));
    Row("net income", 236, Line(c.t1, 236));
    Row("taxable income", 260, Line(c.t1, 260));
    Row("net federal tax", 420, Line(c.t1, 420));
    Row("provincial or territorial tax", 428, Line(c.t1, 428));
    Row("total payable", 435, Line(c.t1, 435));
    Row("total credits", 482, Line(c.t1, 482));
    Outcome(Line(c.t1, 484), 484, Line(c.t1, 485), 485);
  } else {
    std::printf("  no T1 return printed\n");
  }
  if (c.hasTp1) {
    std::printf("  TP-1 (Quebec)\n");
    Row("total income", 199, Line(c.tp1, 199));
    Row("taxable income", 299, Line(c.tp1, 299));
    Row("income tax", 413, Line(c.tp1, 413));
    Outcome(Line(c.tp1, 478), 478, Line(c.tp1, 479), 479);
  }
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t key = 0;
  int32_t plan = 0;
  if (const int exit = toolterm::OpenMemberStore("returnsummary", kUsage, argc, argv, &key, &plan); exit >= 0) return exit;

  std::vector<std::vector<uint8_t>> chunks;
  int status = 0;
  if (!LoadPrintQueueChunks(static_cast<uint32_t>(key), static_cast<int32_t>(plan), &chunks)) {
    std::fprintf(stderr, "returnsummary: no print queue for %llu plan %llu\n", static_cast<unsigned long long>(key),
                 static_cast<unsigned long long>(plan));
    status = 1;
  } else {
    Collector collector;
    const PrintQueueCheck check = WalkPrintQueue(chunks, &collector);
    if (check.error != kPrintQueueOk) {
      // A summary of part of a queue would read as the whole return.
      std::fprintf(stderr, "returnsummary: %s in chunk %u at %u\n", PrintQueueErrorText(check.error), check.chunk,
                   check.offset);
      status = 1;
    } else {
      Summary(key, plan, collector);
      EfileStates(static_cast<int32_t>(key), static_cast<int32_t>(plan));
    }
  }
  RYLFLAT_Close();
  return status;
}
