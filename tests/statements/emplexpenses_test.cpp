// The employment expenses statement (section 141): the category claim with
// the allowance ratios, the apprentice mechanic's tools, the commission
// limit and the passes' bookkeeping.  Amounts are cents; every expectation
// is worked out by hand in its comment (2005: tools threshold the greater of
// 5 % of the employment income and 1,000.00; meals claimed at one half).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "clientdata/personkey.h"
#include "common/memfile.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/cca/ccaclasslist.h"
#include "statements/employment/emplexpenses.h"
#include "tests/support/section_load.h"

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

namespace {

constexpr int kSection = 141;
constexpr uint16_t kKind = 14187;         // Employment-Exp
constexpr uint16_t kCommission = 14189;   // Commission.e
constexpr uint16_t kDuties = 14190;       // Empl-Duties
constexpr uint16_t kExpenses = 14191;     // Expenses.e: amount and category
constexpr uint16_t kExpClaim = 14194;     // Exp-%Claim.e: percentage and category
constexpr uint16_t kHomeOwnUse = 14199;   // Home-Own_Use
constexpr uint16_t kAllowance = 14372;    // Allowance.ex: amount and code
constexpr uint16_t kIncomeEmpl = 14387;   // Income.empl
constexpr uint16_t kEligibleTool = 14417; // tool group marker: year - 1900
constexpr uint16_t kToolCost = 14419;
constexpr uint16_t kDisposal = 14420;     // amount and code (1 sold)
constexpr uint16_t kToolDedLimit = 14430;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }

std::string Statement(int kind, const std::string& items) {
  return SectionInstance(kSection, Item(kKind, std::to_string(kind)) + items);
}

std::string ToolGroup(const std::string& year, const std::string& cost, const std::string& disposal = "") {
  std::string s = Item(kEligibleTool, year) + Item(9988, "163") + Item(kToolCost, cost + " tools");
  if (!disposal.empty()) s += Item(kDisposal, disposal);
  return s + Item(9989, "");
}

class EmplExpensesTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    ReturnJurisdiction = 0;
    testsupport::ReleaseSectionLoad();
  }

  // Loads an Ontario applicant (or a Quebec filer) with the sections given.
  static PersonRecord& Load(const std::string& sections, bool quebec = false) {
    PersonRecord& p = testsupport::LoadApplicantSections(Item(703, quebec ? "1" : "6") + sections);
    p.QuebecReturn = quebec ? 1 : 0;
    SelectPerson(0);  // binds the person's counters into its context
    return p;
  }

  // The federal line 229 source the calculation call posts.
  static int64_t FederalClaim(const std::string& sections) {
    PersonRecord& p = Load(sections);
    EmplExpenses(1, 0, 0, nullptr);
    return p.results[kResEmploymentExpensesDeductionAmount];
  }

  static int32_t AllowanceNotes() { return CurrentRecord().NoteCounters[kNoteAllowanceEmploymentExpensesClaimedExceeds]; }
};

// Meals are halved: federally by truncating (101 -> 50), in Quebec by
// rounding half away from zero (category 11: 101 x 0.5 = 50.5 -> 51).
TEST_F(EmplExpensesTest, MealsHalvedByTruncationFederallyAndByRoundingInQuebec) {
  PersonRecord& p = Load(Statement(2, Item(kExpenses, "1.01 11")), true);
  EXPECT_EQ(EmplExpenses(1, 0, 0, nullptr), 1);
  EXPECT_EQ(p.results[kResEmploymentExpensesDeductionAmount], 50);
  EXPECT_EQ(p.results[kResEntry1184], 51);
  EXPECT_EQ(p.results[kQueLine207EmploymentDeductions], 51);
  EXPECT_EQ(ReturnJurisdiction, 0);

  // Categories 4 and 37 are meals too: 101 + 101 -> 50 + 50.
  testsupport::ResetForSectionLoad();
  EXPECT_EQ(FederalClaim(Statement(2, Item(kExpenses, "1.01 4") + Item(kExpenses, "1.01 37"))), 100);
}

// The employment part of a category: 1,000.00 at 80 % leaves 800.00; a
// second entry for the same category replaces the first (50 % -> 500.00).
TEST_F(EmplExpensesTest, PercentageClaimedLeavesTheEmploymentPartLaterEntryWins) {
  struct Case {
    const char* name;
    std::string claims;
    int64_t expected;
  } cases[] = {
      {"one entry of 80 %", Item(kExpClaim, "80 19"), 800'00},
      {"80 % then 50 %", Item(kExpClaim, "80 19") + Item(kExpClaim, "50 19"), 500'00},
      {"outside 0 to 100 % ignored", Item(kExpClaim, "150 19"), 1'000'00},
      {"another category untouched", Item(kExpClaim, "80 8"), 1'000'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetForSectionLoad();
    EXPECT_EQ(FederalClaim(Statement(2, Item(kExpenses, "1000.00 19") + c.claims)), c.expected);
  }
}

// Apprentice mechanic, tools of 2005 costing 3,000.00, Income.empl
// 10,000.00: threshold max(500.00, 1,000.00) = 1,000.00, excess 2,000.00;
// the slip income of 1,500.00 caps the claim at 1,500.00, 500.00 carried.
// A Tool-Ded-limit of 1,200.00 lowers it to 1,200.00 (800.00 carried).
TEST_F(EmplExpensesTest, ToolsDeductionCappedBySlipIncomeAndTheLimitAsked) {
  for (const bool limited : {false, true}) {
    SCOPED_TRACE(limited ? "with a limit" : "without a limit");
    testsupport::ResetForSectionLoad();
    const std::string limit = limited ? Item(kToolDedLimit, "1200.00") : "";
    PersonRecord& p = Load(Statement(6, Item(kDuties, "8") + Item(kIncomeEmpl, "10000.00") + limit +
                                            ToolGroup("105", "3000.00")));
    p.results[kResSlipEmploymentIncomeFed] = 1'500'00;
    EmplExpenses(1, 0, 0, nullptr);
    const EmplExpenseWork& w = EmplWork();
    EXPECT_EQ(w.toolCost, 3'000'00);
    EXPECT_EQ(w.toolThreshold, 1'000'00);
    EXPECT_EQ(w.toolExcess, 2'000'00);
    EXPECT_EQ(w.toolClaim, limited ? 1'200'00 : 1'500'00);
    EXPECT_EQ(w.toolCarryForward, limited ? 800'00 : 500'00);
    EXPECT_EQ(p.results[kResEmploymentExpensesDeductionAmount], w.toolClaim);
  }
}

// Income from disposed tools.  2005 tools 3,000.00 (1,000.00 sold for
// 900.00), Income.empl 10,000.00: E = 2,000.00, the sold tools' part
// P = 2,000.00 x 1,000.00 / 3,000.00 = 666.67, adjusted cost 333.33, income
// 900.00 - 333.33 = 566.67 on T1 line 130 and in the Quebec results.  A
// disposal of another code is no sale.
TEST_F(EmplExpensesTest, DisposedToolsIncomeOnBothReturns) {
  struct Case {
    const char* name;
    const char* disposal;
    int64_t income;
  } cases[] = {{"sold (code 1)", "900.00 1", 566'67}, {"other code", "900.00 2", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetForSectionLoad();
    PersonRecord& p = Load(Statement(6, Item(kDuties, "8") + Item(kIncomeEmpl, "10000.00") +
                                            ToolGroup("105", "1000.00", c.disposal) + ToolGroup("105", "2000.00")),
                           true);
    EmplExpenses(1, 0, 0, nullptr);
    EXPECT_EQ(p.results[kResEntry243], c.income);
    EXPECT_EQ(p.results[kResQueToolsIncome], c.income);
  }
}

// A disposed cost of 0 leaves the shares at 0 instead of dividing by it, and
// large amounts multiply without overflow (E x DC is above 2^63 cents):
// C5 = 500,000,000.00 of which 400,000,000.00 sold for 1,000.00 with
// Income.empl 0: E = C5 - 1,000.00, P = E x 0.8 = 400,000,000.00 - 800.00,
// adjusted cost 800.00, income
// 1,000.00 - 800.00 = 200.00.  A 2004 group sold without any Tool-Cost:
// proceeds 100.00, adjusted cost 0, income 100.00, its share 0.
TEST_F(EmplExpensesTest, DisposedToolsGuardZeroCostAndHugeProducts) {
  PersonRecord& p = Load(Statement(2, ToolGroup("105", "400000000.00", "1000.00 1") +
                                          ToolGroup("105", "100000000.00")));
  EmplExpenses(1, 0, 0, nullptr);
  EXPECT_EQ(EmplWork().toolYears[0].deductionPart, 400'000'000'00 - 800'00);
  EXPECT_EQ(p.results[kResEntry243], 200'00);

  testsupport::ResetForSectionLoad();
  PersonRecord& q = Load(Statement(2, ToolGroup("104", "0.00", "100.00 1")));
  EmplExpenses(1, 0, 0, nullptr);
  EXPECT_EQ(EmplWork().toolYears[1].share, 0);
  EXPECT_EQ(q.results[kResEntry243], 100'00);
}

// Allowances reduce their group's categories by R = 1 - min(A/G, 1), kept
// within 0 and 1.  Group 1 (category 19) 1,000.00, group 3 (category 2)
// 100.00, group 2 (category 20) 100.00.
TEST_F(EmplExpensesTest, AllowanceRatiosAndTheExcessNote) {
  struct Case {
    const char* name;
    std::string allowances;
    int64_t claim;
    int32_t notes;
  } cases[] = {
      // 250.00 of 1,000.00: R1 = 0.75 -> 750.00 + 100.00 + 100.00.
      {"part of a group", Item(kAllowance, "250.00 1"), 950'00, 0},
      // A1 above G1 and A3 above G3: both ratios 0, one note for the pass.
      {"two groups exceeded", Item(kAllowance, "3000.00 1") + Item(kAllowance, "500.00 3"), 100'00, 1},
      // A negative allowance would make R1 1.5; it stays 1.0.
      {"negative allowance", Item(kAllowance, "-500.00 1"), 1'200'00, 0},
      // Code 5 belongs to no group (the work space counts it, not the
      // groups: its notes are not looked at here).
      {"code 5 ignored", Item(kAllowance, "5000.00 5"), 1'200'00, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetForSectionLoad();
    EXPECT_EQ(FederalClaim(Statement(2, Item(kExpenses, "1000.00 19") + Item(kExpenses, "100.00 2") +
                                            Item(kExpenses, "100.00 20") + c.allowances)),
              c.claim);
    if (c.notes >= 0) {
      EXPECT_EQ(AllowanceNotes(), c.notes);
    }
    EXPECT_GE(EmplWork().ratio[1], 0.0);
    EXPECT_LE(EmplWork().ratio[1], 1.0);
  }
}

TEST(EmplAllowanceRatioTable, CategoriesByKind) {
  EmplExpenseWork& w = EmplWork();
  w = EmplExpenseWork{};
  for (int code = 1; code < kEmplAllowanceCodes; ++code) w.ratio[code] = code / 10.0;
  const struct {
    int kind, category;
    double ratio;
  } rows[] = {
      {2, 11, 0.1}, {2, 35, 0.2}, {2, 37, 0.3}, {2, 6, 0.8}, {4, 6, 0.6}, {3, 6, 0.7},
      {2, 9, 1.0},  {4, 17, 0.6}, {3, 9, 0.7},  {2, 24, 0.7}, {2, 26, 1.0}, {2, 0, 1.0},
      {2, -1, 1.0}, {2, 38, 1.0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind) + " category " + std::to_string(r.category));
    EXPECT_DOUBLE_EQ(EmplAllowanceRatio(r.kind, r.category), r.ratio);
  }
  w = EmplExpenseWork{};
}

// Categories outside 0..37 are ignored, never indexed (below 0 included).
TEST_F(EmplExpensesTest, CategoriesOutsideTheTableAreIgnored) {
  EXPECT_EQ(FederalClaim(Statement(2, Item(kExpenses, "100.00 -3") + Item(kExpenses, "100.00 38") +
                                          Item(kExpClaim, "50 -1") + Item(kExpenses, "10.00 0"))),
            10'00);
}

// Commission employee: commissions 1,000.00, category 2 (limited)
// 3,000.00, category 13 (unlimited) 200.00.  TOT = 3,200.00, LIM = 3,000.00,
// UNL = 200.00: F = min(200.00 + min(3,000.00, 1,000.00), 3,200.00) =
// 1,200.00; line 102 takes the commissions.  A negative commission is 0:
// the claim is then the unlimited part alone, never below it.
TEST_F(EmplExpensesTest, CommissionEmployeeLimitedToCommissions) {
  struct Case {
    const char* name;
    const char* commission;
    int64_t claim, line102;
  } cases[] = {{"commissions 1,000.00", "1000.00", 1'200'00, 1'000'00},
               {"negative commissions", "-500.00", 200'00, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetForSectionLoad();
    PersonRecord& p = Load(Statement(1, Item(kCommission, c.commission) + Item(kExpenses, "3000.00 2") +
                                            Item(kExpenses, "200.00 13")));
    EmplExpenses(1, 0, 0, nullptr);
    EXPECT_EQ(p.results[kResEmploymentExpensesDeductionAmount], c.claim);
    EXPECT_EQ(p.results[kLine102CommissionsIncluded], c.line102);
    EXPECT_EQ(p.results[kResEmploymentFlags] & 8, 8);
  }
}

// Kind 5 posts no expense and writes no form, but its rebates still run:
// the rebate lines are cleared first, then the GST rebate of the 500.00 of
// expenses is 500.00 x 7 / 107 = 32.71 (a Quebec resident pays the GST, not
// the HST); the QST rebate is limited to the TP-1 line 207 claim, which
// kind 5 leaves at 0.
TEST_F(EmplExpensesTest, RebatesOnlyKindPostsNoExpenseButStartsTheRebates) {
  PersonRecord& p = Load(Statement(5, Item(kExpenses, "500.00 19") + Item(14202, "1") + Item(14212, "1")), true);
  p.results[kLine457EmployeeGstHst] = 12'34;
  p.results[kQueLine459] = 5'67;
  EXPECT_EQ(EmplExpenses(1, kEmplPrint, 0, nullptr), 1);
  EXPECT_EQ(p.results[kResEmploymentExpensesDeductionAmount], 0);
  EXPECT_EQ(p.results[kResEntry1184], 0);
  EXPECT_EQ(p.results[kResEmploymentStatementCount], 0);
  EXPECT_EQ(p.results[kLine457EmployeeGstHst], 32'71);
  EXPECT_EQ(p.results[kQueLine459], 0);
}

// Two instances add on the same lines and number 1, 2; the walk's count
// saturates at 255 instead of wrapping (300 instances).
TEST_F(EmplExpensesTest, InstancesAddAndTheCountSaturates) {
  PersonRecord& p = Load(Statement(2, Item(kExpenses, "100.00 19")) + Statement(2, Item(kExpenses, "250.00 19")));
  EXPECT_EQ(EmplExpenses(1, 0, 0, nullptr), 2);
  EXPECT_EQ(p.results[kResEmploymentExpensesDeductionAmount], 350'00);
  EXPECT_EQ(EmplWork().instance, 2);
  EXPECT_EQ(p.results[kResEmploymentStatementCount], 2);

  testsupport::ResetForSectionLoad();
  std::string many;
  for (int i = 0; i < 300; ++i) many += Statement(5, "");
  Load(many);
  EXPECT_EQ(EmplExpenses(0, 0, 0, nullptr), 255);
}

// The Quebec pass by kind: the TP-1 line 207 amount of one instance.
TEST_F(EmplExpensesTest, QuebecClaimByKind) {
  struct Case {
    const char* name;
    std::string statement;
    int64_t queSlips;
    int64_t result;
  } cases[] = {
      // Forestry worker with a power saw (kind 3, duties 1): category 24
      // 2,000.00 less the resale value 300.00, less the allowance of code 7
      // 500.00, plus category 23 100.00: 1,300.00.
      {"power saw",
       Statement(3, Item(kDuties, "1") + Item(kExpenses, "2000.00 24") + Item(14386, "300.00") +
                        Item(kExpenses, "100.00 23") + Item(kAllowance, "500.00 7")),
       0, 1'300'00},
      // Musician (kind 4, duties 6): instruments 3,000.00 limited to the
      // employment income of 2,000.00.
      {"musician", Statement(4, Item(kDuties, "6") + Item(kIncomeEmpl, "2000.00") + Item(14414, "3000.00 6")), 0,
       2'000'00},
      // Apprentice mechanic (kind 6, duties 8): as federally, 3,000.00 of
      // tools, threshold 1,000.00, capped by the Quebec slips 1,500.00.
      {"apprentice mechanic",
       Statement(6, Item(kDuties, "8") + Item(kIncomeEmpl, "10000.00") + ToolGroup("105", "3000.00")), 1'500'00,
       1'500'00},
      // Without tools no threshold and no cap: the 100.00 carried in stays.
      {"apprentice without tools", Statement(6, Item(kDuties, "8") + ItemWithQuebec(14418, "100.00", "100.00")), 0, 0},
      // Commission employee (kind 1), commissions 20,000.00, restricted
      // expenses (category 2) 1,000.00: 6 % of 20,000.00 = 1,200.00, capped
      // at 750.00, is not deductible: 1,000.00 - 750.00 = 250.00.
      {"commission, six-percent cap",
       Statement(1, Item(kCommission, "20000.00") + Item(kExpenses, "1000.00 2")), 0, 250'00},
      // Commissions 5,000.00: 6 % = 300.00: 1,000.00 - 300.00 = 700.00.
      {"commission, six percent", Statement(1, Item(kCommission, "5000.00") + Item(kExpenses, "1000.00 2")), 0,
       700'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetForSectionLoad();
    PersonRecord& p = Load(c.statement, true);
    p.results[kResSlipEmploymentIncomeQue] = c.queSlips;
    EmplExpenses(1, 0, 0, nullptr);
    EXPECT_EQ(p.results[kResEntry1184], c.result);
    EXPECT_EQ(EmplWork().jurisdiction, 1);
  }
}

// More TP-78 forms than the tool years of the last pass and one: the
// apprentice mechanic without tool years has one page, so a count of 3 is
// reported and a count of 2 is not.
TEST_F(EmplExpensesTest, MoreTp78FormsThanToolYears) {
  for (const uint32_t forms : {2u, 3u}) {
    SCOPED_TRACE(forms);
    testsupport::ResetForSectionLoad();
    PersonRecord& p = Load(Statement(6, Item(kDuties, "8")), true);
    SetKeyWord(p.keyArea, kKeyTp78FormCount, static_cast<int32_t>(forms));
    EmplExpenses(0, 0, 0, nullptr);
    EXPECT_EQ(EmplWork().toolYearCount, 1);
    EXPECT_EQ(p.EfileReasons[1][kReasonMoreOneTp78Musician], forms == 3 ? 1 : 0);
  }
}

// The output calls (line detail, federal and Quebec e-file) recompute
// without posting: the results of the calculation call stay as they were,
// and the caller's jurisdiction comes back.
TEST_F(EmplExpensesTest, OutputCallsPostNothing) {
  PersonRecord& p = Load(Statement(2, Item(kExpenses, "300.00 19") + Item(kCommission, "100.00")), true);
  EmplExpenses(1, 0, 0, nullptr);
  const int64_t federal = p.results[kResEmploymentExpensesDeductionAmount];
  const int64_t quebec = p.results[kResEntry1184];
  EXPECT_EQ(federal, 300'00);
  EXPECT_EQ(quebec, 300'00);
  int counter = 0;
  EmplExpenses(0, kEmplLineDetail, 0, nullptr);
  EmplExpenses(0, kEmplFile, 1, &counter);
  ReturnJurisdiction = 1;
  EmplExpenses(0, kEmplFile, 2, nullptr);
  EXPECT_EQ(ReturnJurisdiction, 1);
  ReturnJurisdiction = 0;
  EXPECT_EQ(p.results[kResEmploymentExpensesDeductionAmount], federal);
  EXPECT_EQ(p.results[kResEntry1184], quebec);
  EXPECT_EQ(p.results[kLine102CommissionsIncluded], 100'00);
  EXPECT_EQ(p.StatementCounts[0], 1u);
}

// A person without the section: nothing but the cleared rebate lines.
TEST_F(EmplExpensesTest, NoSectionReturnsZero) {
  PersonRecord& p = Load("");
  p.results[kLine457EmployeeGstHst] = 1'00;
  p.results[kResEmploymentExpensesDeductionAmount] = 7'00;
  EXPECT_EQ(EmplExpenses(1, 0, 0, nullptr), 0);
  EXPECT_EQ(p.results[kLine457EmployeeGstHst], 0);
  EXPECT_EQ(p.results[kResEmploymentExpensesDeductionAmount], 7'00);
}

// Home-Own_Use is a share within 0 and 1 whatever is entered.
TEST_F(EmplExpensesTest, HomeOwnUseClampedToAShare) {
  const struct {
    const char* entered;
    double share;
  } rows[] = {{"25", 0.25}, {"150", 1.0}, {"-20", 0.0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.entered);
    testsupport::ResetForSectionLoad();
    Load(Statement(2, Item(kHomeOwnUse, r.entered)));
    EmplExpenses(0, 0, 0, nullptr);
    EXPECT_DOUBLE_EQ(EmplWork().homeOwnUse, r.share);
  }
}

using History = std::vector<std::pair<uint16_t, std::string>>;

History HistoryOf(int32_t person) {
  History items;
  cMemFile* file = HistBuffer(person, false);
  if (!file || file->Size() == 0) return items;
  std::string bytes(file->Size(), '\0');
  file->Read(bytes.data(), 0, file->Size(), file->Size());
  for (size_t i = 0; i + 2 <= bytes.size();) {
    const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    const size_t end = bytes.find('\0', i + 2);
    if (end == std::string::npos) break;
    items.emplace_back(code, bytes.substr(i + 2, end - i - 2));
    i = end + 1;
  }
  return items;
}

// The next-year record of one instance with a tool group and a class-8
// record.  Tools: Income.empl 0, so the threshold is 1,000.00 and the
// 300.00 of tools leave no excess; the 100.00 carried in stays carried.
// Class 8, opening UCC 1,000.00, no additions: CCA 20 % = 200.00, the
// closing UCC of 800.00 is next year's opening UCC.  A second record whose
// entry is missing from the class list is left out without stopping the
// walk of the records after it.  Only the calculation call writes it.
TEST_F(EmplExpensesTest, HistoryRecordOfOneInstance) {
  const auto klass = [](const char* ucc, const char* text) {
    return Item(14196, "8") + Item(9988, "109") + Item(13575, ucc) + Item(13599, text) + Item(9989, "");
  };
  Load(Statement(2, Item(14215, "Acme") + Item(14202, "1") + Item(kHomeOwnUse, "25") + Item(14418, "100.00") +
                        ToolGroup("105", "300.00") + klass("250.00", "Lamp") + klass("1000.00", "Desk")));
  CollectCcaClasses();
  CcaClassList* list = CurrentCcaClassList();
  ASSERT_EQ(list->count, 2);
  list->entries[0].key = 1;  // the lamp's entry is lost
  EmplExpenses(0, 0, 0, nullptr);
  EXPECT_TRUE(HistoryOf(0).empty());
  EmplExpenses(1, 0, 0, nullptr);
  const std::string end(1, '\x7f');
  const History expected = {
      {9998, "141"},  {14187, "2"},      {14215, "Acme"}, {14202, "1"},    {14199, "25."},
      {14418, "100.00^"}, {14417, "105"}, {9988, "163"},   {14419, "300.00^"}, {9989, end},
      {14196, "8"},   {9988, "109"},     {13573, "1"},    {13599, "Desk"}, {13575, "800.00^"},
      {9989, end},    {9999, end},
  };
  EXPECT_EQ(HistoryOf(0), expected);
}

}  // namespace
