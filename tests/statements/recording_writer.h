// A form writer for the statement tests that keeps every write the
// statement routines make, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/formwriter.h"

namespace statementtest {

// One write the statement routines made.
struct Written {
  char kind;  // 'A' amount, 'T' text, 'C' code, 'K' coded value, 'D' e-file description, 'I' integer
  uint16_t field;
  int64_t amount;
  std::string text;
};

// A writer that keeps every write, in order.
class RecordingWriter : public cFormWriter {
 public:
  RecordingWriter() : cFormWriter(nullptr) {}
  std::vector<Written> log;

  void BeginGroup(uint32_t) override {}
  void EndGroup(uint32_t) override {}
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    log.push_back({'A', field, amount, ""});
    return amount;
  }
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t flags) override {
    if (amount == 0 || (amount < 0 && !(flags & 2))) return 0;
    return PutAmount(field, amount);
  }
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t, int32_t) override { return PutAmount(field, amount); }
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override {
    std::string t = length ? std::string(text, length) : std::string(text);
    log.push_back({'T', field, 0, t});
    return static_cast<uint32_t>(t.size());
  }
  int32_t PutInt(uint16_t field, int32_t value) override {
    log.push_back({'I', field, value, ""});
    return value;
  }
  void PutMark(uint16_t) override {}
  void PutCode(uint16_t field, const char* code) override { log.push_back({'C', field, 0, code}); }
  void PutCoded(uint16_t field, uint16_t list, uint16_t code) override {
    log.push_back({'K', field, list * 1000 + code, ""});
  }
  void PutCoded2(uint16_t field, uint16_t list, uint16_t code) override { PutCoded(field, list, code); }
  uintptr_t SetState(uintptr_t) override { return 0; }
  uintptr_t GetState() override { return 0; }
  int32_t WriteSegment(int32_t, const char* const*, uint32_t) override { return 0; }
  bool WriteTiaText(const char* code, const char* text, uint32_t size) override {
    log.push_back({'D', 0, size, std::string(code) + ":" + text});
    return true;
  }
  int64_t WriteTiaNumber(const char*, int64_t value, const char*) override { return value; }
  int64_t WriteTiaNonZero(const char*, int64_t value, const char*) override { return value; }

  // The amounts written on field, in order.
  std::vector<int64_t> Amounts(uint16_t field) const {
    std::vector<int64_t> out;
    for (const Written& w : log)
      if (w.kind == 'A' && w.field == field) out.push_back(w.amount);
    return out;
  }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> out;
    for (const Written& w : log)
      if (w.kind == 'D') out.push_back(w.text);
    return out;
  }
};

}  // namespace statementtest
