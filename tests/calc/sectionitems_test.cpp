// The income and deduction item routines and the custom schedule, each fed
// through the real input loading: rent and property tax, interest (through
// the section dispatch), repaid amounts, income exempt under the Indian Act,
// the Saskatchewan pension plan, the additional deductions and the custom
// schedule page read back from the print queue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/rounds.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/resultlines.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

// Client-data variables of the fixtures.
constexpr uint16_t kProvResidence = 703;
constexpr uint16_t kPropertyTax = 13187;
constexpr uint16_t kRentPaid = 12094;
constexpr uint16_t kSchoolTax = 12913;
constexpr uint16_t kResidence = 17038;
constexpr uint16_t kInterest = 12515;
constexpr uint16_t kAmountInt = 12517;
constexpr uint16_t kAmountUs = 12519;
constexpr uint16_t kRepaidAmount = 12766;
constexpr uint16_t kIndianExempt = 12778;
constexpr uint16_t kSaskKind = 13017;
constexpr uint16_t kSaskAmount = 13019;
constexpr uint16_t kSaskTax = 13021;
constexpr uint16_t kAddDeduction = 14230;
constexpr uint16_t kTitle = 14355;
constexpr uint16_t kCustomSched = 12827;
constexpr uint16_t kText = 12814;
constexpr uint16_t kItem = 12817;
constexpr uint16_t kField = 12828;

const std::string kOntario = StreamItem(kProvResidence, "6");
const std::string kQuebec = StreamItem(kProvResidence, "1");

bool HasCode(const PersonRecord& p, int list, int code) {
  for (uint8_t c : p.codeLists[list].codes)
    if (c == code) return true;
  return false;
}

bool ListEmpty(const PersonRecord& p, int list) {
  for (uint8_t c : p.codeLists[list].codes)
    if (c != 0) return false;
  return true;
}

class SectionItems : public ::testing::Test {
 protected:
  void SetUp() override {
    OutputMode = kModePrint;
    QuitFlag = 0;
    ReturnJurisdiction = 0;
    Reset();
  }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }

  // A fresh round for slot 0: the slots reset and the return lines set to
  // their markers, as the request loop leaves them before the loading.
  static void Reset() {
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    SelectPerson(0);
    ResetReturnLines();
  }

  PersonRecord& Load(const std::string& items) { return testsupport::LoadApplicantSections(items); }

  // The records the loading wrote into the person's print queue, one line
  // each: "page S68", "text 100 <text>", "amount 21 <cents>", "group 1000",
  // "end group"; page ends are left out.
  static std::vector<std::string> PageLines(const PersonRecord& p) {
    std::vector<std::string> lines;
    if (p.printQueueSlot < 0) return lines;
    const OutputSlot& s = OutputSlots[p.printQueueSlot];
    if (!s.buffer || s.writePosition <= kFirstHeaderRoom) return lines;
    std::string error;
    const auto records = testsupport::DecodeRecords(s.buffer + kFirstHeaderRoom, s.writePosition - kFirstHeaderRoom,
                                                    &error);
    EXPECT_EQ(error, "");
    for (const auto& r : records) {
      switch (r.tag) {
        case kTagPageStart: lines.push_back("page " + r.page); break;
        case kTagText: lines.push_back("text " + std::to_string(r.field) + " " + r.text); break;
        case kTagAmount32:
        case kTagAmount64: lines.push_back("amount " + std::to_string(r.field) + " " + std::to_string(r.amount)); break;
        case kTagGroupStart: lines.push_back("group " + std::to_string(r.number)); break;
        case kTagGroupEnd: lines.push_back("end group"); break;
        case kTagPageEnd: break;
        default: lines.push_back(r.line); break;
      }
    }
    return lines;
  }
};

// ---- Rent and property tax (section 28) ----

TEST_F(SectionItems, RentAndPropertyTaxOfEachResidence) {
  // A flat-cost residence (Residence 3): its 5,000.00 of rent is not
  // claimed, the residence amount is 25.00; its property tax counts.  The
  // second residence's rent and school tax are added.
  PersonRecord& p = Load(kOntario +
                         SectionInstance(28, StreamItem(kResidence, "3") + StreamItem(kRentPaid, "5000.00") +
                                                 StreamItem(kPropertyTax, "1200.00")) +
                         SectionInstance(28, StreamItem(kResidence, "1") + StreamItem(kRentPaid, "3000.00") +
                                                 StreamItem(kSchoolTax, "300.00")));
  const int64_t* r = p.results;
  EXPECT_EQ(r[kResRentPaid], 3'000'00);  // only the second residence
  EXPECT_EQ(r[kResResidenceAmount], 25'00);
  EXPECT_EQ(r[kResPropertyTax], 1'200'00);
  EXPECT_EQ(r[kResSchoolTax], 300'00);
  EXPECT_EQ(r[kResQuePropertyTax], 1'500'00);  // 1,200.00 + 300.00
  EXPECT_EQ(r[kResResidenceFlags], 0x02);

  // Rent alone sets no residence flag and no residence amount.
  Reset();
  PersonRecord& q = Load(kOntario + SectionInstance(28, StreamItem(kRentPaid, "5000.00")));
  EXPECT_EQ(q.results[kResRentPaid], 5'000'00);
  EXPECT_EQ(q.results[kResResidenceAmount], 0);
  EXPECT_EQ(q.results[kResResidenceFlags], 0);
}

// ---- Interest (section 2, through the section dispatch) ----

struct InterestCase {
  const char* name;
  std::string items;  // of one section-2 instance
  double rate;        // the person's exchange rate
  int federalEntry;
  int64_t federal;
  int64_t second;     // the second-interest total
};

TEST_F(SectionItems, InterestEntriesByKind) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const InterestCase cases[] = {
      // 101 cents halved toward zero: 50.
      {"kind 6, second 1.01", StreamItem(kInterest, "6") + ItemWithQuebec(kAmountInt, "2.00", "1.01"), 1.2116,
       kResInterestKind6, 2'00, 50},
      // 100.00 US x 1.2116 = 121.16 starts both sums; 50.00 / 40.00 added.
      {"kind 1, US and Canadian", StreamItem(kInterest, "1") + StreamItem(kAmountUs, "100.00") +
           ItemWithQuebec(kAmountInt, "50.00", "40.00"), 1.2116, kResInterestKind1Fed, 171'16, 161'16},
      {"kind 5", StreamItem(kInterest, "5") + ItemWithQuebec(kAmountInt, "10.00", "7.00"), 1.0,
       kResFedInterestKind5, 10'00, 7'00},
      // 3.33 US at 1.0: the second sum 333 halved is 166.
      {"kind 9, US only", StreamItem(kInterest, "9") + StreamItem(kAmountUs, "3.33"), 1.0, kResInterestKind9, 3'33,
       1'66},
      {"kind 8, federal only", StreamItem(kInterest, "8") + ItemWithQuebec(kAmountInt, "20.00", "15.00"), 1.0,
       kResInterestKind8Fed, 20'00, 0},
      {"kind 3 adds nothing", StreamItem(kInterest, "3") + StreamItem(kAmountInt, "20.00"), 1.0, kResUnusedEntry, 0,
       0},
      // A rate that is no positive finite number converts nothing; the
      // Canadian amount still counts.
      {"rate NaN", StreamItem(kInterest, "2") + StreamItem(kAmountUs, "100.00") +
           ItemWithQuebec(kAmountInt, "5.00", "4.00"), nan, kResInterestKind2Fed, 5'00, 4'00},
      {"rate infinite", StreamItem(kInterest, "2") + StreamItem(kAmountUs, "100.00"), inf, kResInterestKind2Fed, 0,
       0},
      {"rate 0", StreamItem(kInterest, "4") + StreamItem(kAmountUs, "100.00"), 0.0, kResInterestKind4Fed, 0, 0},
      {"rate negative", StreamItem(kInterest, "4") + StreamItem(kAmountUs, "100.00") +
           ItemWithQuebec(kAmountInt, "1.00", "1.00"), -1.25, kResInterestKind4Fed, 1'00, 1'00},
  };
  for (const InterestCase& c : cases) {
    Reset();
    PersonRecord& p = Load(kQuebec + SectionInstance(2, c.items));
    p.UsConversionFactor = c.rate;
    CalcSections();
    EXPECT_EQ(p.results[c.federalEntry], c.federal) << c.name;
    EXPECT_EQ(p.results[kResQueSecondInterestTotal], c.second) << c.name;
  }
}

// ---- Repaid amounts (item RepaidAmount) ----

struct RepaidCase {
  int code;
  std::vector<int> firstEntries;   // get 100.00
  std::vector<int> secondEntries;  // get 60.00
  int list;                        // -1: no code anywhere
  int listCode;
};

TEST_F(SectionItems, RepaidAmountsByCode) {
  const RepaidCase cases[] = {
      {3, {kResRepaidAmountCode3}, {}, 3, 1},
      {4, {kResRepaidAmountCode4}, {kResRepaidAmountCode4Second}, 0, 13},
      {17, {kResEntry1559}, {kResEntry544}, 3, 12},
      {21, {kResEntry1559}, {kResEntry544}, 3, 13},
      {29, {kResRepaidAmountCode29, kResRepaidAmountCode291640}, {}, 3, 1},
      {30, {kResRepaidAmountCode30}, {kResRepaidAmountCode30Second}, 0, 12},
      {31, {kResEntry646}, {kResEntry658, kResRepaidAmountCode31Second}, 3, 1},
      {8, {}, {}, -1, 0},
      {26, {}, {}, -1, 0},
      {34, {}, {}, -1, 0},
  };
  for (const RepaidCase& c : cases) {
    Reset();
    PersonRecord& p =
        Load(kQuebec + ItemWithQuebec(kRepaidAmount, "100.00 " + std::to_string(c.code), "60.00"));
    for (int e : c.firstEntries) EXPECT_EQ(p.results[e], 100'00) << "code " << c.code << " entry " << e;
    for (int e : c.secondEntries) EXPECT_EQ(p.results[e], 60'00) << "code " << c.code << " entry " << e;
    for (int list = 0; list < kCodeLists; ++list) {
      if (list == c.list)
        EXPECT_TRUE(HasCode(p, list, c.listCode)) << "code " << c.code;
      else
        EXPECT_TRUE(ListEmpty(p, list)) << "code " << c.code << " list " << list;
    }
  }
  // A code outside the table (the last case) reaches none of the entries.
  const PersonRecord& p = PersonSlots[0];
  for (int e : {kResRepaidAmountCode3, kResRepaidAmountCode4, kResEntry1559, kResEntry646})
    EXPECT_EQ(p.results[e], 0) << e;
}

// ---- Income exempt under the Indian Act (item IndianExempt) ----

TEST_F(SectionItems, ExemptIncomeOfCode4ReplacesTheEmptyMarkerThenAdds) {
  PersonRecord& none = Load(kOntario);
  EXPECT_EQ(none.results[kResIndianExemptCode4], kEmptyAmount);

  Reset();
  PersonRecord& p = Load(kOntario + StreamItem(kIndianExempt, "1000.00 4") + StreamItem(kIndianExempt, "250.00 4"));
  EXPECT_EQ(p.results[kResIndianExemptCode4], 1'250'00);
}

TEST_F(SectionItems, ExemptIncomeByCode) {
  PersonRecord& p = Load(kOntario + StreamItem(kIndianExempt, "300.00 5") + StreamItem(kIndianExempt, "40.00 23") +
                         StreamItem(kIndianExempt, "70.00 10") + StreamItem(kIndianExempt, "11.00 13") +
                         StreamItem(kIndianExempt, "22.00 26") + StreamItem(kIndianExempt, "5.00 2"));
  const int64_t* r = p.results;
  EXPECT_EQ(r[kResIndianExemptIncomeCode5], 300'00);
  EXPECT_EQ(r[kResIndianExemptIncomeCode23], 40'00);
  EXPECT_EQ(r[kResIndianExemptIncomeCode2], 45'00);  // 40.00 of code 23 and 5.00 of code 2
  EXPECT_EQ(r[kResIndianExemptFishing], 70'00);
  EXPECT_EQ(r[kResExemptEmploymentCount], 2);        // codes 5 and 10
  EXPECT_EQ(r[kResOtherExemptIncome], 33'00);        // codes 13 and 26
}

// ---- Saskatchewan pension plan (section 88) ----

TEST_F(SectionItems, SaskatchewanPensionByKindAndTaxDeducted) {
  PersonRecord& p = Load(kOntario +
                         SectionInstance(88, StreamItem(kSaskKind, "3") + StreamItem(kSaskAmount, "1000.00") +
                                                 StreamItem(kSaskTax, "150.00")) +
                         SectionInstance(88, StreamItem(kSaskAmount, "400.00")) +
                         SectionInstance(88, StreamItem(kSaskKind, "2") + StreamItem(kSaskAmount, "90.00")) +
                         SectionInstance(88, StreamItem(kSaskKind, "7") + StreamItem(kSaskAmount, "55.00") +
                                                 StreamItem(kSaskTax, "5.00")));
  const int64_t* r = p.results;
  EXPECT_EQ(r[kResSaskatchewanPensionPlanIncomeKind1434], 1'000'00);
  EXPECT_EQ(r[kResPensionIncomeTaxDeducted], 1'000'00);  // kind 3 with tax deducted
  EXPECT_EQ(r[kResSaskatchewanPensionPlanIncomeKinds], 400'00);  // no kind given: kind 0
  EXPECT_EQ(r[kResSaskatchewanPensionPlanIncomeKind], 90'00);
  EXPECT_EQ(r[kLine437TotalIncomeTax], 155'00);  // 150.00 + 5.00; kind 7 keeps only its tax
}

// ---- Additional deductions (section 142) ----

TEST_F(SectionItems, AdditionalDeductionsAndTheirCodes) {
  PersonRecord& p = Load(kQuebec + SectionInstance(142, ItemWithQuebec(kAddDeduction, "500.00 1", "0.00") +
                                                            ItemWithQuebec(kAddDeduction, "200.00 3", "150.00") +
                                                            ItemWithQuebec(kAddDeduction, "70.00 2", "70.00") +
                                                            ItemWithQuebec(kAddDeduction, "99.00 11", "99.00")) +
                         SectionInstance(142, ItemWithQuebec(kAddDeduction, "30.00 10", "25.00")));
  const int64_t* r = p.results;
  // Code 1 with a Quebec amount of 0: the federal amount, no code.
  EXPECT_EQ(r[kResAdditionalDeductionCode1Fed], 500'00);
  EXPECT_EQ(r[kResAdditionalDeductionCode1Que], 0);
  EXPECT_FALSE(HasCode(p, 6, 14));
  EXPECT_EQ(r[kResAdditionalDeductionCode3Que], 150'00);
  EXPECT_EQ(r[kResAdditionalDeductionCode10Que], 25'00);
  EXPECT_TRUE(HasCode(p, 6, 17));
  EXPECT_TRUE(HasCode(p, 6, 18));
  for (int list = 0; list < kCodeLists; ++list) {
    if (list != 6) {
      EXPECT_TRUE(ListEmpty(p, list)) << list;
    }
  }
}

TEST_F(SectionItems, AdditionalDeductionOfCode8AndItsMaximum) {
  // A Quebec filer resident half the year: the maximum 3,960.00 x 0.5 x 1.0
  // = 1,980.00; the Quebec amounts of both items make entry 8.
  PersonSlots[0].ProrationFactor1 = 0.5;
  PersonRecord& p = Load(kQuebec + SectionInstance(142, ItemWithQuebec(kAddDeduction, "100.00 8", "80.00")) +
                         SectionInstance(142, ItemWithQuebec(kAddDeduction, "50.00 8", "20.00")));
  EXPECT_EQ(p.results[kResAdditionalDeductionCode8Fed], 150'00);
  EXPECT_EQ(p.results[kResForeignAdjustment8Rated], 1'980'00);
  EXPECT_EQ(p.results[kResQueAdditionalDeduction8], 100'00);
  EXPECT_TRUE(ListEmpty(p, 6));

  // Outside the Quebec return: the full maximum, no Quebec entry.
  Reset();
  PersonRecord& q = Load(kOntario + SectionInstance(142, StreamItem(kAddDeduction, "100.00 8")));
  EXPECT_EQ(q.results[kResAdditionalDeductionCode8Fed], 100'00);
  EXPECT_EQ(q.results[kResForeignAdjustment8Rated], 3'960'00);
  EXPECT_EQ(q.results[kResQueAdditionalDeduction8], 0);
}

// ---- Custom schedule (section 99) ----

TEST_F(SectionItems, CustomScheduleWithoutFieldTotalsAsTotal) {
  PersonRecord& p = Load(kOntario + SectionInstance(99, StreamItem(kTitle, "Rental notes") +
                                                            StreamItem(kCustomSched, "1") + StreamItem(kText, "1") +
                                                            StreamItem(kItem, "120.00 Paint") +
                                                            StreamItem(kItem, "880.50 Roof repairs")));
  const std::vector<std::string> expected = {
      "page S68",         "text 100 Rental notes", "text 110 Rental notes", "text 65001 Rental notes",
      "group 1000",       "end group",             "group 2000",            "text 20 Paint",
      "amount 21 12000",  "text 20 Roof repairs",  "amount 21 88050",       "text 23 Total",
      "end group",
  };
  EXPECT_EQ(PageLines(p), expected);
}

TEST_F(SectionItems, CustomScheduleOfAQuebecFilerNamesItsLineOnBothPages) {
  // Field 207 federal, 214 Quebec; the Quebec page shows the items' Quebec
  // values; titles cut to 35 and 30 characters.
  const std::string title = "Schedule of the rental property expenses";  // 40 characters
  PersonRecord& p = Load(kQuebec + SectionInstance(99, StreamItem(kTitle, title) + StreamItem(kCustomSched, "2") +
                                                            ItemWithQuebec(kField, "207", "214") +
                                                            ItemWithQuebec(kItem, "100.00 Fees", "80.00")));
  const std::vector<std::string> expected = {
      "page S68",
      "text 100 " + title,
      "text 110 " + title,
      "text 65001 " + title.substr(0, 35),
      "group 2000",
      "text 20 Fees",
      "amount 21 10000",
      "text 23 ~DE3 ~E152/207",
      "end group",
      "page A64",
      "text 100 " + title,
      "text 110 " + title,
      "text 65001 " + title.substr(0, 30) + " Qu\xE9",
      "group 2000",
      "text 20 Fees",
      "amount 21 8000",
      "text 23 ~DE3 ~E152/214",
      "end group",
  };
  EXPECT_EQ(PageLines(p), expected);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(SectionItems, CustomScheduleTotalsAsTotalUnlessItNamesALine) {
  struct Case {
    const char* name;
    std::string items;
    const char* total;  // field 23; null when none is written
  };
  const Case cases[] = {
      {"kind 3 with a field", StreamItem(kCustomSched, "3") + StreamItem(kField, "207") + StreamItem(kItem, "1.00 A"),
       "Total"},
      {"kind 0 with a field", StreamItem(kField, "207") + StreamItem(kItem, "1.00 A"), "Total"},
      {"empty field", StreamItem(kCustomSched, "1") + StreamItem(kField, "") + StreamItem(kItem, "1.00 A"), "Total"},
      {"kind 1 with a field", StreamItem(kCustomSched, "1") + StreamItem(kField, "207") + StreamItem(kItem, "1.00 A"),
       "~DE3 ~E152/207"},
      {"no items", StreamItem(kCustomSched, "1") + StreamItem(kField, "207") + StreamItem(kText, "1"), nullptr},
  };
  for (const Case& c : cases) {
    Reset();
    PersonRecord& p = Load(kOntario + SectionInstance(99, c.items));
    std::vector<std::string> totals;
    bool itemsGroup = false;
    for (const std::string& l : PageLines(p)) {
      if (l.rfind("text 23 ", 0) == 0) totals.push_back(l.substr(8));
      if (l == "group 2000") itemsGroup = true;
    }
    if (c.total) {
      EXPECT_EQ(totals, std::vector<std::string>{c.total}) << c.name;
    } else {
      EXPECT_TRUE(totals.empty()) << c.name;
      EXPECT_FALSE(itemsGroup) << c.name;
    }
  }
}

TEST_F(SectionItems, CustomScheduleTitleIsTextNotAFormat) {
  // Conversions in the client's title are printed as they are, and a title
  // longer than a field copy is cut.
  const std::string title = "%s%n%x" + std::string(300, 'T');
  PersonRecord& p = Load(kOntario + SectionInstance(99, StreamItem(kTitle, title) + StreamItem(kItem, "5.00 %n%s")));
  const std::vector<std::string> lines = PageLines(p);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[1], "text 100 " + title.substr(0, 255));
  EXPECT_EQ(lines[3], "text 65001 " + title.substr(0, 35));
  EXPECT_EQ(lines[5], "text 20 %n%s");
}

}  // namespace
