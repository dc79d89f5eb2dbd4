// The e-filing driver: which returns are transmitted for each filing
// choice, the state bytes kept, the stored records (and their headers), a
// slot that cannot be obtained, reasons counted while a transmission is
// written, and the client-number digits of the filer reference.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "outputphase/efile/eligibility.h"
#include "outputphase/efile/fedtransmission.h"
#include "outputphase/efile/quetransmission.h"
#include "outputphase/efile/transmissions.h"
#include "person/diagcounters.h"
#include "platform/flatdata/flatdata_admin.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

// The filing services' status, which the run date sets.
int32_t* Services() { return const_cast<YearParameters&>(YearParams).FilingServiceStatus; }

using outputtest::kClient;
using outputtest::kSpouse;

constexpr const char* kValidSin = "130 692 544";
constexpr uint16_t kOffered = 0x0081;  // electronic filing offered, Quebec filing too
constexpr size_t kHeaderQuebecState = 74;
constexpr size_t kHeaderFederalState = 75;

class TransmissionsTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    EfileChannel = 1;
    QuebecEfileMode = 1;
    LayoutCode = 4;
    TestTransmission = 0;
    SetupFlags = kOffered;
    FederalEfileSetUp = QuebecEfileSetUp = 1;
    DefaultFederalFiling = DefaultQuebecFiling = 0;
    Services()[kFederalService] = kServiceOpen;
    Services()[kQuebecService] = kServiceOpen;
    TransmissionBodies = {WriteFederalTransmission, WriteQuebecTransmission};
    for (PersonRecord& p : PersonSlots) {
      p.QuebecReturn = 1;
      p.IdTexts[kIdTextSin] = kValidSin;
      p.IdTexts[kIdTextFirstName] = "Marc";
      p.IdTexts[kIdTextLastName] = "Tremblay";
      p.IdTexts[kIdTextStreet] = "12 rue Principale";
      p.IdTexts[kIdTextCity] = "Laval";
      p.IdTexts[kIdTextPostCode] = "H7A 1A1";
      p.IdNumbers[kIdValueProvince] = 1;
      p.IdNumbers[kIdValueProvResidence] = 1;
      p.results[kLine150TotalIncome] = 40'000'00;
      p.results[kQueLine199TotalIncome] = 40'000'00;
    }
  }
  void TearDown() override {
    TransmissionBodies = {WriteFederalTransmission, WriteQuebecTransmission};
    if (own_) std::free(FamilyTable[0].stream);
    own_ = false;
    OutputTest::TearDown();
  }

  void Give(const std::string& stream) {
    FamilyTable[0].stream = nullptr;
    testsupport::SetEntryStream(FamilyTable[0], stream);
    own_ = true;
  }

  // Runs the driver for the applicant with its print queue open.
  void Run(uint8_t* federal, uint8_t* quebec) {
    SelectPerson(0);
    OpenQueue();
    WriteTransmissions(federal, quebec);
  }

  void Store(int32_t fileId, const std::string& bytes, uint32_t key = kClient) {
    uint32_t size = static_cast<uint32_t>(bytes.size());
    ASSERT_TRUE(AccessDB3(kFlatStore, fileId, const_cast<char*>(bytes.data()), &size, key, PlanNumber));
  }

  static int FreeSlots() {
    int n = 0;
    for (const OutputSlot& s : OutputSlots)
      if (s.clientNumber == 0) ++n;
    return n;
  }

  bool own_ = false;
};

// Whether a stored transmission is complete: its transaction set trailer.
bool Complete(const std::string& stored) { return stored.find("SE*") != std::string::npos; }

// Filing choices, the setup's offer, the service status and the eligibility
// decide what each return becomes.
TEST_F(TransmissionsTest, FilingChoices) {
  const struct {
    const char* name;
    uint32_t federalChoice;
    uint32_t quebecChoice;
    uint8_t defaultFederal;
    uint16_t flags;
    int32_t plan;
    int32_t federalService;
    char test;
    const char* sin;
    std::string stream;
    uint8_t federalEntry;
    uint8_t federalState, quebecState;  // EfileState after the driver
    bool federalComplete, quebecComplete;
  } cases[] = {
      {"both asked, eligible", 1, 1, 0, kOffered, 0, kServiceOpen, 0, kValidSin, "", 1, 1, 1, true, true},
      {"default choice asks", 0, 0, 1, kOffered, 0, kServiceOpen, 0, kValidSin, "", 1, 1, 0, true, true},
      {"refused by the user", 2, 2, 0, kOffered, 0, kServiceOpen, 0, kValidSin, "", 1, 0, 0, false, true},
      // The Quebec body is written whole even when not wanted.
      {"invalid SIN", 1, 1, 0, kOffered, 0, kServiceOpen, 0, "130 692 545", "", 1, 10, 10, false, true},
      {"already accepted", 1, 0, 0, kOffered, 0, kServiceOpen, 0, kValidSin, testsupport::StreamItem(12502, "15-03-2006 8"),
       1, 6, 0, false, true},
      {"asked without the check", 6, 0, 0, kOffered, 0, kServiceOpen, 0, "130 692 545", "", 1, 1, 0, true, true},
      // A version the service does not take yet is checked (and refused by
      // reason 70) outside test runs, transmitted as asked in a test run.
      {"without the check, service not open", 6, 0, 0, kOffered, 0, kServiceNotYetOpen, 0, kValidSin, "", 1, 10, 0,
       false, true},
      {"without the check, service not open, test run", 6, 0, 0, kOffered, 0, kServiceNotYetOpen, 'T', kValidSin, "", 1,
       1, 0, true, true},
      {"electronic filing not offered", 1, 1, 0, 0, 0, kServiceOpen, 0, kValidSin, "", 1, 0, 0, false, true},
      {"Quebec filing not offered", 1, 1, 0, 0x0001, 0, kServiceOpen, 0, kValidSin, "", 1, 1, 0, true, true},
      {"a plan", 1, 1, 0, kOffered, 2, kServiceOpen, 0, kValidSin, "", 1, 0, 0, false, true},
      {"federal return not filed", 1, 0, 0, kOffered, 0, kServiceOpen, 0, kValidSin, "", 0, 0, 0, false, true},
  };
  for (const auto& c : cases) {
    SetUp();
    PersonSlots[0].IdNumbers[kIdValueEfile] = c.federalChoice;
    PersonSlots[0].IdNumbers[kIdValueEfileQuebec] = c.quebecChoice;
    PersonSlots[0].IdTexts[kIdTextSin] = c.sin;
    DefaultFederalFiling = c.defaultFederal;
    SetupFlags = c.flags;
    PlanNumber = c.plan;
    Services()[kFederalService] = c.federalService;
    TestTransmission = c.test;
    if (!c.stream.empty()) Give(c.stream);
    uint8_t federal = c.federalEntry, quebec = 1;
    Run(&federal, &quebec);
    EXPECT_EQ(federal, c.federalEntry) << c.name;
    EXPECT_EQ(PersonSlots[0].EfileState[0], c.federalState) << c.name;
    EXPECT_EQ(PersonSlots[0].EfileState[1], c.quebecState) << c.name;
    const std::string fed = Stored(kFileFederalEfile), que = Stored(kFileQuebecEfile);
    EXPECT_EQ(Complete(fed), c.federalComplete) << c.name;
    EXPECT_EQ(Complete(que), c.quebecComplete) << c.name;
    // The record headers carry the states as they ended.
    ASSERT_GT(fed.size(), kHeaderFederalState) << c.name;
    EXPECT_EQ(static_cast<uint8_t>(fed[kHeaderFederalState]), c.federalState) << c.name;
    EXPECT_EQ(static_cast<uint8_t>(que[kHeaderQuebecState]), c.quebecState) << c.name;
    EXPECT_EQ(FreeSlots(), kOutputSlotCount - 1) << c.name << ": only the print queue stays open";
    TearDown();
  }
  SetUp();
}

// A slot that cannot be obtained: the one obtained beside it is given back,
// the return's records of an earlier run are emptied, the event log says
// so, and the next return (and the next person) find their slots.
TEST_F(TransmissionsTest, ASlotThatCannotBeObtained) {
  PersonSlots[0].IdNumbers[kIdValueEfile] = 1;
  PersonSlots[0].IdNumbers[kIdValueEfileQuebec] = 1;
  for (int32_t fileId : {kFileFederalEfile, kFileFederalBarcode}) Store(fileId, "earlier run");
  // The print queue and two pages leave one slot: the bar code gets it and
  // the federal e-file slot finds none.
  SelectPerson(0);
  OpenQueue();
  const int32_t pageA = OpenOutputSlot(kClient, kSlotResultsPage, kFileResultsPage);
  const int32_t pageB = OpenOutputSlot(kClient, kSlotErrorsPage, kFileErrorsPage);
  ASSERT_GE(pageA, 0);
  ASSERT_GE(pageB, 0);
  uint8_t federal = 1, quebec = 1;
  WriteTransmissions(&federal, &quebec);

  EXPECT_EQ(FreeSlots(), 1) << "the bar-code slot went back";
  EXPECT_EQ(Stored(kFileFederalEfile), "");
  EXPECT_EQ(Stored(kFileFederalBarcode), "");
  EXPECT_EQ(PersonSlots[0].EfileState[0], 0) << "nothing transmitted";
  // The Quebec return got the slot the bar code gave back.
  EXPECT_EQ(PersonSlots[0].EfileState[1], 1);
  EXPECT_TRUE(Complete(Stored(kFileQuebecEfile)));
  const auto messages = log_.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Cannot get EfileHandle/FedBarcodeHandle for App[7]  FQ[0]"), std::string::npos)
      << messages[0];
  // The spouse's print queue opens.
  SelectPerson(1);
  EXPECT_GE(OpenQueue(), 0);
}

// Reasons counted while a transmission is written refuse it afterwards; its
// stored header already says so.  A federal negative amount refuses the
// federal return of either spouse.
TEST_F(TransmissionsTest, ReasonsCountedWhileWriting) {
  TransmissionBodies.quebec = [](bool wanted) {
    const bool written = WriteQuebecTransmission(wanted);
    CurrentRecord().EfileReasons[kEfileQuebec][kReasonAmountMore6ChildrenClaimed] += 1;
    return written;
  };
  CoupleFlag = 1;
  PersonSlots[1].IdTexts[kIdTextSin] = "046 454 286";
  PersonSlots[1].EfileReasons[kEfileFederal][kReasonContainsNegativeLinesWhereThey] = 1;
  PersonSlots[0].IdNumbers[kIdValueEfile] = 1;
  PersonSlots[0].IdNumbers[kIdValueEfileQuebec] = 1;
  uint8_t federal = 1, quebec = 1;
  Run(&federal, &quebec);
  EXPECT_EQ(PersonSlots[0].EfileState[0], 1);
  EXPECT_EQ(PersonSlots[0].EfileState[1], 10);
  EXPECT_EQ(PersonSlots[1].EfileState[0], 10) << "the spouse's negative amount";
  const std::string que = Stored(kFileQuebecEfile);
  ASSERT_GT(que.size(), kHeaderQuebecState);
  EXPECT_EQ(static_cast<uint8_t>(que[kHeaderQuebecState]), 10);
  EXPECT_TRUE(Complete(que)) << "the transmission stays stored";

  // The applicant's own negative amount, met while writing the federal one.
  SetUp();
  TransmissionBodies.federal = [](bool wanted) {
    const bool written = WriteFederalTransmission(wanted);
    CurrentRecord().EfileReasons[kEfileFederal][kReasonContainsNegativeLinesWhereThey] += 1;
    return written;
  };
  PersonSlots[0].IdNumbers[kIdValueEfile] = 1;
  federal = quebec = 1;
  Run(&federal, &quebec);
  EXPECT_EQ(PersonSlots[0].EfileState[0], 10);
  const std::string fed = Stored(kFileFederalEfile);
  ASSERT_GT(fed.size(), kHeaderFederalState);
  EXPECT_EQ(static_cast<uint8_t>(fed[kHeaderFederalState]), 10);
}

// No transmission of an earlier run outlives this one: a person who no
// longer files in Quebec loses the stored Quebec transmission.
TEST_F(TransmissionsTest, QuebecTransmissionOfAnEarlierRunGoes) {
  Store(kFileQuebecEfile, "earlier run");
  PersonSlots[0].QuebecReturn = 0;
  PersonSlots[0].IdNumbers[kIdValueEfile] = 1;
  uint8_t federal = 1, quebec = 0;
  Run(&federal, &quebec);
  EXPECT_EQ(Stored(kFileQuebecEfile), "");
  EXPECT_EQ(quebec, 0);
  EXPECT_EQ(PersonSlots[0].EfileState[0], 1);
}

// The emptying of a record that already reads as empty is left out; every
// record that holds a byte, however short, still goes, and none is left
// in the store's listing.  With the next store made to fail, an emptying
// left out does not meet that failure.
TEST_F(TransmissionsTest, OnlyRecordsHoldingBytesAreEmptied) {
  const struct {
    const char* name;
    bool stored;
    std::string bytes;
  } cases[] = {
      {"never stored", false, ""},
      {"stored empty", true, ""},
      {"one byte", true, "q"},
      {"two bytes", true, "qq"},
      {"a whole transmission", true, std::string(300, 'q')},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.stored) Store(kFileQuebecEfile, c.bytes);
    PersonSlots[0].QuebecReturn = 0;
    PersonSlots[0].IdNumbers[kIdValueEfile] = 1;
    uint8_t federal = 1, quebec = 0;
    Run(&federal, &quebec);
    EXPECT_EQ(Stored(kFileQuebecEfile), "") << c.name;
    std::vector<FlatRecordInfo> records;
    ASSERT_EQ(RylFlatListRecords(&records), RYLFLAT_OK);
    for (const FlatRecordInfo& r : records)
      EXPECT_FALSE(r.fileNumber == FlatFileNumber(kFileQuebecEfile) && r.key == static_cast<int32_t>(kClient))
          << c.name;
    EXPECT_EQ(PersonSlots[0].EfileState[0], 1) << c.name;
    TearDown();
  }
  SetUp();
  // The empty record is not written again: a failure set up for the next
  // store is met by the first store after the driver.
  PersonSlots[0].QuebecReturn = 0;
  SelectPerson(0);
  EfileOutputSlot = BarcodeOutputSlot = -1;
  uint8_t federal = 0, quebec = 0;
  TransmissionBodies.federal = [](bool) { return false; };
  Store(kFileFederalEfile, std::string(300, 'f'));
  Store(kFileFederalBarcode, std::string(300, 'b'));
  OpenQueue();
  // Nothing written: both federal records are emptied (two stores), the
  // Quebec record, never stored, is not.
  RylFlatFailNextStores(3);
  WriteTransmissions(&federal, &quebec);
  RylFlatFailNextStores(0);
  EXPECT_EQ(log_.Messages().size(), 2u) << "two failed stores, not three";
}

// What a federal body of the test below writes: bytes into the e-file
// slot and into the bar-code slot, behind their header rooms, and on
// channel 3 the start of the part stored without header.
struct BodyBytes {
  uint32_t efile = 0;
  uint32_t barcode = 0;
  int32_t channel = 1;
  uint32_t savedAfter = 0;  // channel 3: the e-file bytes before the saved part
};
BodyBytes g_body;

bool WriteBodyBytes(bool) {
  FilingChannel = g_body.channel;
  const std::string a(g_body.savedAfter, 'a'), e(g_body.efile, 'e'), b(g_body.barcode, 'b');
  AppendOutputBytes(EfileOutputSlot, a.data(), static_cast<uint32_t>(a.size()));
  OutputSlots[EfileOutputSlot].savedDataStart = OutputSlots[EfileOutputSlot].writePosition;
  AppendOutputBytes(EfileOutputSlot, e.data(), static_cast<uint32_t>(e.size()));
  AppendOutputBytes(BarcodeOutputSlot, b.data(), static_cast<uint32_t>(b.size()));
  return false;
}

// The records of an earlier run never outlive this one, however little the
// slots hold: a slot that its close does not store leaves the record
// empty, one it stores replaces it.  The sizes lie on both sides of the
// store threshold (three bytes past the header room) and of the position
// beyond which the record is not emptied first.
TEST_F(TransmissionsTest, RecordsOfAnEarlierRunAreReplacedOrEmptied) {
  const struct {
    const char* name;
    BodyBytes body;
    bool efileStored, barcodeStored;
  } cases[] = {
      {"nothing written", {0, 0, 1, 0}, false, false},
      {"under the store threshold", {3, 2, 1, 0}, false, false},
      {"just past the store threshold", {4, 5, 1, 0}, true, true},
      {"past the header rooms", {80, 90, 1, 0}, true, true},
      {"channel 3, nothing after the saved start", {0, 0, 3, 200}, false, false},
      {"channel 3, a few bytes after it", {2, 0, 3, 200}, true, false},
  };
  for (const auto& c : cases) {
    SetUp();
    for (int32_t fileId : {kFileFederalEfile, kFileFederalBarcode}) Store(fileId, std::string(300, 'x'));
    g_body = c.body;
    TransmissionBodies.federal = WriteBodyBytes;
    PersonSlots[0].QuebecReturn = 0;
    uint8_t federal = 1, quebec = 0;
    Run(&federal, &quebec);
    // Channel 3 stores the e-file bytes after the saved start alone, the
    // others every record behind its header.
    const std::string e(c.body.efile, 'e'), b(c.body.barcode, 'b');
    const std::string efile = Stored(kFileFederalEfile), barcode = Stored(kFileFederalBarcode);
    if (!c.efileStored) {
      EXPECT_EQ(efile, "") << c.name;
    } else if (c.body.channel == 3) {
      EXPECT_EQ(efile, e) << c.name;
    } else {
      EXPECT_EQ(efile.size(), kHeaderRoom + e.size()) << c.name;
      EXPECT_TRUE(efile.ends_with(e)) << c.name;
    }
    if (!c.barcodeStored) {
      EXPECT_EQ(barcode, "") << c.name;
    } else {
      EXPECT_EQ(barcode.size(), kHeaderRoom + b.size()) << c.name;
      EXPECT_TRUE(barcode.ends_with(b)) << c.name;
    }
    EXPECT_EQ(FreeSlots(), kOutputSlotCount - 1) << c.name;
    TearDown();
  }
  SetUp();
}

// The statement set's counts add to the person's statement counts.
TEST_F(TransmissionsTest, StatementCountsAreKept) {
  PersonSlots[0].StatementCounts[0] = 7;  // counted by the statements before
  uint8_t federal = 1, quebec = 1;
  PersonSlots[0].IdNumbers[kIdValueEfile] = 1;
  Run(&federal, &quebec);
  EXPECT_EQ(PersonSlots[0].StatementCounts[0], 7u);
  EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileFederal][kReasonReportingMore6BusinessSchedules], 1);
  EXPECT_EQ(PersonSlots[0].EfileState[0], 10);
}

// The client number's digits of the filer reference: the number plus
// 100,000,000 without its first digit below 900,000,000, its last eight
// digits above (where that sum would give nine digits, or wrap past 32 bits).
TEST(ClientReferenceDigits, AlwaysEightDigits) {
  const struct {
    uint32_t client;
    const char* digits;
  } cases[] = {
      {0, "00000000"},          {7, "00000007"},          {12'345'678, "12345678"},
      {99'999'999, "99999999"}, {100'000'000, "00000000"}, {899'999'999, "99999999"},
      {900'000'000, "00000000"}, {4'194'967'296u, "94967296"}, {4'294'967'295u, "94967295"},
  };
  for (const auto& c : cases) {
    char out[kClientReferenceDigitsSize];
    ClientReferenceDigits(c.client, out);
    EXPECT_STREQ(out, c.digits) << c.client;
    if (c.client < 900'000'000u) {
      const std::string sum = std::to_string(static_cast<uint64_t>(c.client) + 100'000'000u);
      EXPECT_EQ(sum.substr(1), c.digits) << "the same as the sum's form for " << c.client;
    }
  }
}

}  // namespace
