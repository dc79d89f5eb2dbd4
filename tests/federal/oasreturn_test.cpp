// The non-resident's OAS return (pages S85 and S86).  Expected amounts are
// computed by hand from the 2005 figures: recovery threshold 60,806.00,
// rate 15 %, share 0.75 of the smaller of the excess tax and the pension;
// each comment shows the arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "clientdata/family.h"
#include "federal/fedforms.h"
#include "federal/oasreturn.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// Builds applicant streams from tagged items, loads them into person slot 0, runs outOasReturn and
// checks the decoded print records by field number. A test calls Give first, then sets result
// lines straight into the slot, then calls Write. That order matters because Give resets the slot
// and would discard results set before it. Expected amounts are whole cents, with the digit
// separators setting the cents apart: 54'806'00 is 54,806.00.
constexpr uint16_t kNonResident = 12174, kWorldInc = 13945, kAmountNr = 13849, kOasReturn = 14050;
constexpr uint16_t kAmountsOas = 14054, kRecoveryTax = 14055;

// Frames the items between a 9998 item holding the section number and a closing 9999, so records
// can be joined with + to make a longer stream.
std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}
// A section-79 record: Non-Resident choice, OAS-Return answer and world
// income entries ("amount kind").
std::string NonResident(const char* choice, const char* oasReturn, std::initializer_list<const char*> world = {}) {
  std::string items = StreamItem(kNonResident, choice) + StreamItem(kOasReturn, oasReturn);
  // Without world entries the group is left out altogether, rather than written empty.
  if (world.size() != 0) {
    // The amounts sit between a 9988 item naming group 112 and a closing 9989, the same framing
    // one level down.
    items += StreamItem(kWorldInc, "2") + StreamItem(9988, "112");
    for (const char* w : world) items += StreamItem(kAmountNr, w);
    items += StreamItem(9989, "");
  }
  return Section(79, items);
}
// The OAS-return record: tax withheld and Amounts.oas values ("amount kind").
std::string OasRecord(const char* withheld, std::initializer_list<const char*> amounts = {}) {
  std::string items = StreamItem(kRecoveryTax, withheld);
  // Amounts go out in the order given; DeductionsAndRepaymentByInputOrder depends on it.
  for (const char* a : amounts) items += StreamItem(kAmountsOas, a);
  return Section(128, items);
}

struct Pages {
  int s85 = 0, s86 = 0;
  // Both pages share this map, so a field printed on S85 and again on S86 keeps the later amount.
  std::map<uint16_t, int64_t> amounts;
};

// Fixture around slot 0: Give loads a stream and opens the print queue, Write runs the routine and
// sorts its records into Pages. At and Has then read single fields.
class OasReturn : public outputtest::OutputTest {
 protected:
  // The stream loaded by Give is released before the base fixture tears down its own state.
  void TearDown() override {
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  // Starts from cleared output and a fresh slot on every call, so table-driven tests can call it
  // once per case without counts or results carrying over.
  void Give(const std::string& items) {
    ClearOutputSlots();
    ResetPersonSlot(0);
    SetApplicantStream(items);
    P().clientNumber = outputtest::kClient;
    // The counts are set by hand to 1, even when a test passes two section-79 records.
    for (int s : {51, 79, 128}) P().sectionCounts[s] = 1;
    SelectPerson(0);
    EXPECT_GE(OpenQueue(), 0);
  }
  PersonRecord& P() { return PersonSlots[0]; }
  Pages Write() {
    std::string error;
    Pages pages;
    for (const auto& r : testsupport::DecodeRecords(Written([] { outOasReturn(1); }), &error)) {
      // The conditional picks the counter and the right side adds 0 or 1. A page that is neither
      // S85 nor S86 selects s86 but adds 0, so it is not counted.
      if (r.tag == kTagPageStart) (r.page == "S85" ? pages.s85 : pages.s86) += r.page == "S85" || r.page == "S86";
      // Amounts come in a 32-bit and a 64-bit record; both must be accepted or some would seem
      // missing.
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) pages.amounts[r.field] = r.amount;
    }
    EXPECT_EQ(error, "");
    return pages;
  }
  // An absent field reads as 0, the same as a printed zero. Use Has where the difference matters.
  static int64_t At(const Pages& p, uint16_t field) { return p.amounts.count(field) ? p.amounts.at(field) : 0; }
  static bool Has(const Pages& p, uint16_t field) { return p.amounts.count(field) != 0; }
};

TEST_F(OasReturn, WrittenOnlyForAQualifyingNonResidentWhoFiles) {
  struct Case {
    const char* name;
    std::string data;
    // Passed on to outOasReturn; with 0 the person still qualifies but nothing is written or
    // counted.
    int32_t flags;
    // Kept apart because filing and writing differ in the "not printing" case.
    bool files, written;
  };
  const Case cases[] = {
      {"choice 1 with the return", NonResident("1", "1"), 1, true, true},
      {"choice 5 with the return", NonResident("5", "1"), 1, true, true},
      {"choice 2", NonResident("2", "1"), 1, false, false},
      {"no OAS return", NonResident("1", "2"), 1, false, false},
      {"not printing", NonResident("1", "1"), 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(c.data);
    EXPECT_EQ(IsNonResOasReturn(), c.files);
    const std::string bytes = Written([&] { outOasReturn(c.flags); });
    EXPECT_EQ(!bytes.empty(), c.written);
    // The three counters must agree: 1 after a written return, 0 otherwise. The zeros also rely on
    // Give clearing what the previous case counted.
    EXPECT_EQ(P().OasReturnPageCount, c.written ? 1u : 0u);
    EXPECT_EQ(P().SituationFlags[kCountPageS85], c.written ? 1 : 0);
    EXPECT_EQ(P().results[kResCountPagesS86], c.written ? 1 : 0);
  }
}

TEST_F(OasReturn, RecoveryTaxAroundTheThreshold) {
  // Line 113 = 6,000.00 (the pension) plus employment income E: net = total.
  struct Case {
    const char* name;
    int64_t employment;
    const char* withheld;
    // The balance is the recovery less the tax withheld, so a negative value is a refund: 0 -
    // 500.00 = -500.00.
    int64_t recovery, balance;
  };
  const Case cases[] = {
      // Net 60,806.00 = the threshold: no recovery; the withheld 500 comes back.
      {"at the threshold", 54'806'00, "500.00", 0, -500'00},
      // Net 60,806.01: 15 % of 0.01 rounds to 0.00.
      {"one cent above", 54'806'01, "0.00", 0, 0},
      // Net 70,806: min(15 % x 10,000 = 1,500, 6,000) x 0.75 = 1,125.00.
      {"ten thousand above", 64'806'00, "0.00", 1'125'00, 1'125'00},
      // Net 120,806: min(9,000, 6,000) x 0.75 = 4,500; 2,000 withheld: 2,500 owing.
      {"the pension limits", 114'806'00, "2000.00", 4'500'00, 2'500'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(NonResident("1", "1") + OasRecord(c.withheld));
    P().results[kLine113OldAgeSecurity] = 6'000'00;
    P().results[kLine101EmploymentIncome] = c.employment;
    const Pages pages = Write();
    EXPECT_EQ(pages.s85, 1);
    EXPECT_EQ(pages.s86, 1);
    // With no deductions given, field 242 is simply pension plus employment: 6,000.00 + 64,806.00
    // = 70,806.00.
    EXPECT_EQ(At(pages, 242), 6'000'00 + c.employment);
    ASSERT_TRUE(Has(pages, 235));  // always written
    ASSERT_TRUE(Has(pages, 56));
    EXPECT_EQ(At(pages, 235), c.recovery);
    EXPECT_EQ(At(pages, 56), c.balance);
    // The sign decides the fields: a refund goes to 484 as a positive amount, a balance owing to
    // 485 and 486. A zero balance takes the second branch, where At accepts either a printed zero
    // or no field.
    if (c.balance < 0) {
      EXPECT_EQ(At(pages, 484), -c.balance);
      EXPECT_FALSE(Has(pages, 485));
      EXPECT_FALSE(Has(pages, 486));
    } else {
      EXPECT_FALSE(Has(pages, 484));
      EXPECT_EQ(At(pages, 485), c.balance);
      EXPECT_EQ(At(pages, 486), c.balance);
    }
  }
}

TEST_F(OasReturn, WithheldAboveTheRecoveryPrintsARefundOnly) {
  // Net 70,806: recovery 1,125.00; 2,000.00 withheld: refund 875.00.
  Give(NonResident("1", "1") + OasRecord("2000.00"));
  P().results[kLine113OldAgeSecurity] = 6'000'00;
  P().results[kLine101EmploymentIncome] = 64'806'00;
  const Pages pages = Write();
  EXPECT_EQ(At(pages, 235), 1'125'00);
  // Field 437 carries the tax withheld, unchanged by the recovery.
  EXPECT_EQ(At(pages, 437), 2'000'00);
  EXPECT_EQ(At(pages, 484), 875'00);
  EXPECT_FALSE(Has(pages, 485));
  EXPECT_FALSE(Has(pages, 486));
}

TEST_F(OasReturn, RecordAmountsReplaceTheDefaults) {
  // Lines 113 + 146 = 6,000 + 500; the record's kind 1 gives 7,000 instead.
  // Total 7,000 + 64,806 = 71,806; min(15 % x 11,000 = 1,650, 7,000) x 0.75
  // = 1,237.50.
  Give(NonResident("1", "1") + OasRecord("0.00", {"7000.00 1"}));
  P().results[kLine113OldAgeSecurity] = 6'000'00;
  P().results[kLine146NetSupplements] = 500'00;
  P().results[kLine101EmploymentIncome] = 64'806'00;
  const Pages pages = Write();
  EXPECT_EQ(At(pages, 113), 7'000'00);
  EXPECT_EQ(At(pages, 150), 71'806'00);
  EXPECT_EQ(At(pages, 235), 1'237'50);
}

TEST_F(OasReturn, DeductionsAndRepaymentByInputOrder) {
  // Default deductions: line 207 = 100.00.  Pension 6,000, employment
  // 64,806: total 70,806.
  struct Case {
    const char* name;
    std::initializer_list<const char*> amounts;
    int64_t deductions, other;
  };
  const Case cases[] = {
      {"kind 9 replaces the deductions", {"500.00 9"}, 500'00, 64'806'00},
      {"a negative kind 10 after kind 9 adds", {"500.00 9", "-200.00 10"}, 700'00, 64'806'00},
      {"kind 9 after a negative kind 10 adds", {"-200.00 10", "500.00 9"}, 700'00, 64'806'00},
      {"a first negative kind 10 replaces", {"-200.00 10", "-300.00 10"}, 500'00, 64'806'00},
      {"positive kind 10 replaces other, then adds", {"1000.00 10", "250.00 10"}, 100'00, 1'250'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(NonResident("1", "1") + OasRecord("0.00", c.amounts));
    P().results[kLine113OldAgeSecurity] = 6'000'00;
    P().results[kLine101EmploymentIncome] = 64'806'00;
    P().results[kLine207] = 100'00;
    const Pages pages = Write();
    EXPECT_EQ(At(pages, 232), c.deductions);
    EXPECT_EQ(At(pages, 130), c.other);
    // The net follows whichever amounts were replaced; in the last case 6,000.00 + 1,250.00 -
    // 100.00 = 7,150.00.
    EXPECT_EQ(At(pages, 242), 6'000'00 + c.other - c.deductions);
  }
}

TEST_F(OasReturn, KindNineIsTheRepaymentThatLimitsThePension) {
  // Net 120,806 - 5,000 = 115,806: 15 % x 55,000 = 8,250; pension 6,000
  // less the 5,000 repayment = 1,000; recovery 1,000 x 0.75 = 750.00.
  Give(NonResident("1", "1") + OasRecord("0.00", {"5000.00 9"}));
  P().results[kLine113OldAgeSecurity] = 6'000'00;
  P().results[kLine101EmploymentIncome] = 114'806'00;
  const Pages pages = Write();
  EXPECT_EQ(At(pages, 242), 115'806'00);
  // The repayment counts twice, in the net and against the pension. If the pension were not
  // reduced, the result would be 6,000.00 x 0.75 = 4,500.00.
  EXPECT_EQ(At(pages, 235), 750'00);
}

TEST_F(OasReturn, WorldIncomeCountsOnceForOneReturn) {
  // Two qualifying records, each with 1,000 of other world income (kind 6)
  // and 300 of interest (kind 3): the first only counts, one S85 and S86.
  Give(NonResident("1", "1", {"1000.00 6", "300.00 3"}) + NonResident("5", "1", {"1000.00 6", "300.00 3"}) +
       OasRecord("0.00"));
  const Pages pages = Write();
  EXPECT_EQ(pages.s85, 1);
  EXPECT_EQ(pages.s86, 1);
  // Adding up both records would give 2,000.00 here and 600.00 in field 121. No result lines are
  // set, so these amounts come from the stream alone.
  EXPECT_EQ(At(pages, 130), 1'000'00);
  EXPECT_EQ(At(pages, 121), 300'00);
  EXPECT_EQ(At(pages, 150), 1'300'00);
  EXPECT_EQ(P().results[kResCountPagesS86], 1);
}

// The spouse's name in field 38 is the spouse's last name, on the OAS
// return as on page 1 of the T1.
TEST_F(OasReturn, TheSpousesLastNameOnBothReturns) {
  Give(NonResident("1", "1") + OasRecord("0.00"));
  P().IdNumbers[49] = 2;  // married
  P().IdNumbers[kIdValueProvResidence] = 6;
  CoupleFlag = 1;
  // First and last name differ, so printing the wrong one cannot pass unnoticed.
  PersonSlots[1].IdTexts[kIdTextFirstName] = "Marie";
  PersonSlots[1].IdTexts[kIdTextLastName] = "Gagnon";
  PersonSlots[1].IdTexts[kIdTextSin] = "123-456-782";
  auto field38 = [](const std::string& bytes, const std::string& page) {
    std::string error, current, text = "<none>";
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      // Field records do not name their page here, so the code of the latest page start is carried
      // along.
      if (r.tag == kTagPageStart) current = r.page;
      if (current == page && r.tag == kTagText && r.field == 38) text = r.text;
    }
    EXPECT_EQ(error, "");
    return text;
  };
  EXPECT_EQ(field38(Written([] { outOasReturn(1); }), "S85"), "Gagnon");
  EXPECT_EQ(field38(Written([] { outT1General(1); }), "F11"), "Gagnon");
}

}  // namespace
