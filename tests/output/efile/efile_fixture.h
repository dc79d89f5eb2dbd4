// The setting of the e-filing tests: the output tests' applicant with an
// open print queue (where the segment listing goes) and an open federal
// e-file slot in output mode 1, the transmission state reset.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/clientdoc.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace efiletest {

using outputtest::kClient;

class EfileTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    ResetTransmissionState();
    OpenSlots();
  }

  void TearDown() override {
    ClearOutputSlots();
    FamilyTable[0].document = nullptr;
    if (ownStream_) std::free(FamilyTable[0].stream);
    ownStream_ = false;
    document_.reset();
    OutputTest::TearDown();
    ResetTransmissionState();
  }

  static void ResetTransmissionState() {
    ResetX12Counters();
    TiaCodePrefix = "";
    X12PrefixLetter = 0;
    ListX12Segments = 0;
    FilingChannel = 3;
    ReturnJurisdiction = 0;
    for (int32_t j : {0, 1}) ResetTransmissionBytes(j);
  }

  // The print queue and the e-file slot (federal 1008 or Quebec 1009), in
  // output mode 1.
  void OpenSlots(int32_t efileId = 1008) {
    queue_ = OpenQueue();
    EfileOutputSlot = OpenOutputSlot(kClient, kSlotEfile, static_cast<uint32_t>(efileId));
    efileStart_ = OutputSlots[EfileOutputSlot].writePosition;
    SetOutputMode(kModeX12);
  }

  // Gives the applicant client data (stream, section counts, document) and
  // opens the slots again, so that the new context's writers exist.
  void LoadClientData(const std::string& stream, std::vector<int> sections, int32_t efileId = 1008) {
    ClearOutputSlots();
    if (!ownStream_) FamilyTable[0].stream = nullptr;  // the base fixture's, not allocated
    testsupport::SetEntryStream(FamilyTable[0], stream);
    ownStream_ = true;
    document_ = std::make_unique<cClientDoc>(FamilyTable[0].stream, FamilyTable[0].streamSize - 1);
    FamilyTable[0].document = document_.get();
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    for (int s : sections) ++PersonSlots[0].sectionCounts[s];
    MakePersonContexts(&PersonSlots[0]);
    SelectPerson(0);
    OpenSlots(efileId);
  }

  // What the transmission holds so far.
  std::string Transmission() const { return Bytes(EfileOutputSlot, efileStart_); }

  // The segments of the transmission, without their terminators.
  std::vector<std::string> Segments() const {
    std::vector<std::string> out;
    const std::string t = Transmission();
    size_t start = 0;
    while (start < t.size()) {
      const size_t end = t.find('\r', start);
      if (end == std::string::npos) {
        out.push_back(t.substr(start) + "<no terminator>");
        break;
      }
      out.push_back(t.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }

  // What f adds to the transmission, as segments.
  template <typename F>
  std::vector<std::string> SegmentsOf(F f) {
    const size_t before = Segments().size();
    f();
    const auto all = Segments();
    return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
  }

  // The listing records of the print queue, as decoder lines.
  std::vector<std::string> Listing() const {
    std::string error;
    const auto records = testsupport::DecodeRecords(Bytes(queue_, kFirstHeaderRoom), &error);
    std::vector<std::string> lines;
    for (const auto& r : records) lines.push_back(r.line);
    if (!error.empty()) lines.push_back("error: " + error);
    return lines;
  }

  int32_t queue_ = -1;
  uint32_t efileStart_ = 0;
  bool ownStream_ = false;
  std::unique_ptr<cClientDoc> document_;
};

// A section-19 segment edit record.
inline testsupport::StreamBuilder& EditRecord(testsupport::StreamBuilder& b, int efileOV, int number, int action,
                                              const std::string& data) {
  b.Item(9998, "19").Item(14222, std::to_string(efileOV));
  b.Item(14228, std::to_string(number) + " " + std::to_string(action));
  if (!data.empty()) b.Item(14227, data);
  return b.Item(9999, "");
}

}  // namespace efiletest
