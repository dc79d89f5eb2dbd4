/*
 * Writes the statement of amounts behind the Quebec return's lines, as groups of numbered fields
 * on pages AA3 and A54. outQueLineDetails drives it: it sets the jurisdiction to Quebec, tests a
 * person's results one after another and calls the group writer or calculation routine that goes
 * with each. Groups of source codes come from constant row tables walked by one row writer; the
 * others put fixed fields straight from the results. The writers share state through
 * CurrentPerson, CurResults and OtherResults, and through CurrentField and SectionValues, which
 * hold only the item or entry found last, so a value must be used before the next search.
 */
#include "quebec/pages/quelinepages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "calc/brackettax.h"
#include "calc/childcare.h"
#include "calc/farmloss.h"
#include "calc/memberorder.h"
#include "calc/resources.h"
#include "calc/rounds.h"
#include "calc/splitincome.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/textbuf.h"
#include "investments/invpages.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/linesources.h"
#include "quebec/queforms.h"
#include "specialforms/specialpages.h"

namespace {

// Serves both as the jurisdiction passed to shared routines and as an index into figures kept by
// jurisdiction, such as PoliticalCredits and the results that start at
// kExtPoliticalByJurisdiction.
constexpr int32_t kQuebec = 1;
constexpr uint16_t kGroupCodeList = 1001;

// Identification values and client-data variables read here.
constexpr int kIdValueHobbyFarm = 47;          // farming is not a chief source of income
constexpr uint16_t kVarOtherIncome = 15004;    // Other-Income (description, second amount)
constexpr uint16_t kVarOtherPit = 13860;       // Other-PIT (description)
constexpr uint16_t kVarOthCreditQ = 13800;     // Oth-CreditQ (list 214)
constexpr uint16_t kVarDues = 13102;           // Dues (list 212), section 156
constexpr uint16_t kVarChildWeeks = 14002;     // Child-Weeks
constexpr int32_t kSectionDues = 156;
constexpr int32_t kSectionProvCredits = 76;
constexpr int kSlotProvCredit = 4;   // ProvCredit (integer)
constexpr int kSlotPoliticMun = 24;  // PoliticMun (amount)
constexpr int32_t kSectionWoodlot = 102;
constexpr int32_t kSectionSplitIncome = 155;

// Figures of the groups.
constexpr int64_t kCopyrightThreshold = 30'000'00;  // line 297 amounts
constexpr double kCopyrightRate = 0.5;
constexpr int64_t kCopyrightCeiling = 15'000'00;
constexpr int64_t kPoliticalCap = 400'00;  // line 414
constexpr double kPoliticalRate = 0.75;
// Inclusive: a child of 16 still qualifies, one of 17 does not unless an infirmity or disability
// flag is set.
constexpr int32_t kChildCareAge = 16;       // line 455 providers
// Exclusive, unlike the child-care age: the test is for an age below 18.
constexpr int32_t kSplitIncomeAge = 18;
// Mask of bits 0, 2, 3 and 4. A person with one or more of them set fails the age test for split
// income; bit 1 alone does not matter.
constexpr uint8_t kSplitIncomeResidency = 0x1d;
constexpr int kForm27000Line22 = 22;
constexpr int kForm27000Line47 = 47;

// Maps every CurrentPerson other than 1 to slot 0, so the result is a valid index into the two
// person slots.
int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }
PersonRecord& Me() { return PersonSlots[Slot()]; }
bool HobbyFarm() { return Me().IdNumbers[kIdValueHobbyFarm] == 1; }

// Puts back ReturnJurisdiction whichever way the statement ends.
class JurisdictionGuard {
 public:
  // The initializer saves the old value before the body overwrites it; moving the save into the
  // body after the assignment would lose it.
  explicit JurisdictionGuard(int32_t jurisdiction) : saved_(ReturnJurisdiction) { ReturnJurisdiction = jurisdiction; }
  ~JurisdictionGuard() { ReturnJurisdiction = saved_; }
  // A copy would restore the saved value a second time, possibly after other code had set a new
  // one.
  JurisdictionGuard(const JurisdictionGuard&) = delete;
  JurisdictionGuard& operator=(const JurisdictionGuard&) = delete;

 private:
  int32_t saved_;
};

// One group of its own on the page of a line.
class LineGroup {
 public:
  // The page comes first because the group has to open on it. The destructor ends the group but
  // leaves the page current, so the next group can share it. The object needs a name: an unnamed
  // temporary would end the group before a field is written.
  LineGroup(int32_t pageLine, uint16_t group) : group_(group) {
    BeginQueLinePage(pageLine);
    BeginGroup(group_);
  }
  ~LineGroup() { EndGroup(group_); }
  LineGroup(const LineGroup&) = delete;
  LineGroup& operator=(const LineGroup&) = delete;

 private:
  uint16_t group_;
};

// ---- Source-code rows ----

// How a row finds its amount.
enum class Op : uint8_t {
  kSum,         // entry1 (+ entry2)
  kNegative,    // minus entry1
  kNegLesser,   // minus the lesser of entry1 and entry2
  kLlp,         // entry1 under "81" when the LLP check excluded the person, else "78"
  kCreditCode,  // the Oth-CreditQ sum of the row's code (list 214)
};

// A row: its code (two characters) or coded value (list, value), and its
// amount.
struct Row {
  // Null means that list and value identify the row instead. A kLlp row has neither, because its
  // code is chosen when it is written.
  const char* code;
  uint16_t list;
  // In a kCreditCode row this is also the index into the credit sums, so it must stay within 1 to
  // 14.
  uint16_t value;
  int entry1;
  // -1 stands for no second entry, since 0 would be taken as a result index.
  int entry2;
  Op op;
};

constexpr Row C(const char* code, int entry1, int entry2 = -1) { return {code, 0, 0, entry1, entry2, Op::kSum}; }
constexpr Row L(uint16_t list, uint16_t value, int entry1, int entry2 = -1) {
  return {nullptr, list, value, entry1, entry2, Op::kSum};
}
constexpr Row Neg(const char* code, int entry1) { return {code, 0, 0, entry1, -1, Op::kNegative}; }

// Entries are indexes into CurResults, so the same tables serve whichever person is current. The
// sign is applied here, and the writer prints what it gets.
int64_t RowAmount(const Row& row, const int64_t* credits) {
  const int64_t* r = CurResults;
  switch (row.op) {
    case Op::kSum:
      return r[row.entry1] + (row.entry2 >= 0 ? r[row.entry2] : 0);
    case Op::kNegative:
      return -r[row.entry1];
    case Op::kNegLesser:
      // With 10,000.00 in entry1 and 7,500.00 in entry2 the row shows -7,500.00. If one is 0 and
      // the other positive, the result is 0 and the row is dropped.
      return -std::min(r[row.entry1], r[row.entry2]);
    case Op::kLlp:
      return r[row.entry1];
    case Op::kCreditCode:
      // Without credit sums the amount is 0, which keeps the row from being written at all.
      return credits ? credits[row.value] : 0;
  }
  return 0;
}

// Writes the row when its amount is not 0: the code (or coded value) in
// codeField, the amount in amountField.
void WriteRow(const Row& row, uint16_t codeField, uint16_t amountField, const int64_t* credits = nullptr) {
  // The test is on the combined amount, so two entries that cancel out leave no row.
  const int64_t amount = RowAmount(row, credits);
  if (amount == 0) return;
  // Has to be tested before the code pointer: a kLlp row has a null code and no list, and would
  // otherwise fall through to a coded value of list 0.
  if (row.op == Op::kLlp) {
    PutCode(codeField, Me().RrspLlpExclusionCount != 0 ? "81" : "78");
  } else if (row.code) {
    PutCode(codeField, row.code);
  } else {
    PutCodedValue(codeField, row.list, row.value);
  }
  PutAmountAlways(amountField, amount);
}

// TP-1 line 107: other employment income.
constexpr Row kLine107Rows[] = {
    C("CI", kExtTipsSecond),
    C("CN", kResEmploymentOtherSlipAmount1701),
    C("PF", kExtGSTrebateIncSecond),
    C("PG", kExtQSTrebateIncSecond),
    C("CR", kResEmploymentOtherSlipAmount),
    C("GB", kResClergyDeduction),
    C("CJ", kResEmploymentOtherSlipAmount1607),
    C("BV", kResEmploymentAmountAddedTp1),
    Neg("82", kResAmountDeductedEmploymentIncomeLine),
    C("CS", kResEmploymentOtherSlipAmount1282),
    L(54, 19, kResEmploymentEarningsSubtractedQuePensionable),
    C("CS", kExtOthEmployIncSecond),
};

// TP-1 line 122: partnership income.
constexpr Row kLine122Rows[] = {
    C("IB", kResEntry1178),
    C("IC", kResSaskatchewanPensionPlanIncomeKinds),
    C("IL", kResSaskatchewanPensionPlanIncomeKind),
};

// TP-1 line 154: other income (the Other-Income values follow).
constexpr Row kLine154Rows[] = {
    C("FE", kExtLabourAdj),
    C("FF", kExtMaternity),
    C("FG", kExtGasRebate),
    C("PU", kResPensionIncomeCutB),
    L(10, 3, kResEntry1273),
    C("FV", kExtOthPropIncSecond),
    C("FW", kResEntry1536),
    {"XL", 0, 0, kExtDeathAllow, kResEmploymentOtherSlipAmount1369, Op::kNegLesser},
    C("ZJ", kExtLoanIncome),
    C("GV", kResHbpIncomeInclusion),
    C("FI", kResQueResourceIncomeInclusions),
    Neg("83", kResEntry1877),
    C("84", kExtGrants),
    {nullptr, 0, 0, kResLlpIncomeInclusionQue, -1, Op::kLlp},
    C("ID", kResSaskatchewanPensionPlanIncomeKind1434),
    C("08", kResEntry1075),
    C("66", kResEntry213),
};

// TP-1 line 207: employment deductions.
constexpr Row kLine207Rows[] = {
    L(98, 4, kResRepaidAmountCode4Second),
    C("HR", kExtLegalT4),
    C("HU", kResEntry1430, kResEntry1431),
    C("DO", kExtClergy),
    L(212, 2, kResUnionDuesSecondAmount),
    L(53, 16, kResRepaidAmountCode11Second),
    C("HS", kResEntry1184, kResQueRebateRemainder),
    C("Z2", kResEntry518),
    C("TK", kResEntry353),
    L(98, 30, kResRepaidAmountCode30Second),
};

// TP-1 line 250: other deductions.
constexpr Row kLine250Rows[] = {
    C("04", kResLine235Copy),
    L(98, 12, kResRepaidAmountCode12Second),
    C("DI", kResRepaidAmountCode5Second),
    L(98, 14, kResRepaidAmountCode14Second),
    L(98, 15, kResRepaidAmountCode15Second),
    C("DL", kExtLegalFeesSecond),
    C("DN", kResQueResourcePools56),
    C("A3", kResEntry14),
    C("Q2", kResEntry1022),
    C("Q3", kResCnil6808ItemB),
    C("Q4", kResCnil6808ItemC),
    L(98, 27, kResRepaidAmountCode27),
    L(98, 28, kResRepaidAmountCode28Second),
    C("Q5", kResQueResourcePool10Deduction),
    C("03", kResHalfQppContributionsPayable),
    C("DV", kExtOthPropExpSecond),
    C("Q2", kQueForm22000Line41PageA66Deduction),
    L(93, 3, kResEntry631),
    C("05", kResPensionContributionsTotal),
    L(98, 13, kResRepaidAmountCode13Second),
    L(98, 16, kResRepaidAmountCode16Second),
    C("BU", kResEntry657),
    C("DK", kResQuePartnershipAmountU),
    C("DW", kExtOtherDeductionSecond),
    L(98, 3, kResRepaidAmountCode3),
    L(98, 6, kResRepaidAmountCode6),
    C("DH", kResRepaidAmountCode291640),
    C("DR", kResEntry544),
    C("DF", kResOtherDeductionsComponentSubtractedBenefits),
    C("83", kResEntry1592),
    L(136, 4, kResEntry1004),
    C("DJ", kResRepaidAmountCode7Second),
    C("BE", kResOtherDeductionsDetailAmount),
    L(98, 31, kResRepaidAmountCode31Second),
};

// TP-1 line 462: the Oth-CreditQ sums by code and the other credits.
constexpr Row Credit(uint16_t code) { return {nullptr, 214, code, -1, -1, Op::kCreditCode}; }
// Rows are written in table order, which is why code 14 comes last. Code 19 stands twice, and its
// two amounts appear as separate rows instead of being added.
constexpr Row kLine462Rows[] = {
    Credit(1),  Credit(2),  Credit(3),  Credit(4),  Credit(5),  Credit(6),  Credit(7),
    Credit(8),  Credit(9),  Credit(10), Credit(11), Credit(12), Credit(13),
    C("16", kQueForm22000Line48RefundableCreditMedical),
    C("21", kResEntry473),
    C("19", kResQueResearchCredit),
    C("19", kResEntry808),
    C("20", kQueForm25000Line60),
    C("18", kResTaxiRefund),
    C("17", kResQueSupportedPersonsCredit),
    C("22", kResEntry1933),
    C("WY", kResTaxiDayAmountOwnerPermits),
    L(54, 37, kResEntry584),
    L(54, 40, kResEntry964),
    Credit(14),
};

// TP-1 line 297: the deductions of taxable income.
constexpr Row kLine297Rows[] = {
    {"10", 0, 0, kResForeignIncomeDeductionA, kResPensionIncomeCutA, Op::kSum},  // + result 1327 below
    L(54, 64, kResClearedBankruptcyKind3),
    L(54, 10, kResQueSecurityOptionsDeduction),
    L(54, 9, kResDeductionAmountTp1Line1200),
    C("11", kResQueIssueExpenses),
    L(54, 7, kResCappedGainShareHistDeduction),
    C("12", kResDeductionAmountTp1Line),
    L(54, 17, kResDeductionAmountTp1Line300),
    C("13", kResDeductionAmountTp1Line1409),
    C("15", kResReducedCopyrightAmount),
    L(54, 4, kResDeductionAmountTp1Line590),
    L(54, 14, kResDeductionAmountTp1Line919),
    L(54, 21, kResDeductionAmountTp1Line1848),
    L(209, 1, kResAdditionalDeductionCode1Que),
    L(209, 3, kResAdditionalDeductionCode3Que),
    L(209, 4, kResAdditionalDeductionCode4Que),
    L(209, 5, kResPartnershipMemberDeduction),
    L(209, 6, kResAdditionalDeductionCode6Que),
    L(209, 7, kResAdditionalDeductionCode7Que),
    L(54, 23, kResDeductionAmountTp1Line1932),
    L(209, 9, kResAdditionalDeductionCode9Que),
    L(209, 10, kResAdditionalDeductionCode10Que),
    L(54, 35, kResQueFootnoteAmountsCode35),
    C("CE", kResDeductionAmountTp1Line620),
};

// The header and the total of a source-code group.
struct CodeListLine {
  int32_t line;
  const char* ownCode;
  uint16_t codeField;
  const Row* rows;
  size_t rowCount;
  bool slips;
  // Index of the total in CurResults. It is taken as already calculated, not added up from the
  // rows, so a row missing from a table does not change the printed total.
  int totalEntry;
};

// N is deduced from the array, so the row count cannot drift from the table when rows are added.
// An array cannot have zero length, so a group without rows builds its CodeListLine by hand.
template <size_t N>
constexpr CodeListLine Lines(int32_t line, const char* own, uint16_t field, const Row (&rows)[N], bool slips,
                             int total) {
  return {line, own, field, rows, N, slips, total};
}

// The Other-Income values of the line-154 group: the description and the
// second amount of each, zero included, when one of them has a second
// amount.
void WriteOtherIncomeRows() {
  // inputCounts starts at kExtendedResultsBase, so the result index has to be shifted down by that
  // base before it is used here.
  if (Me().inputCounts[kExtOtherIncomeSecond - kExtendedResultsBase] == 0) return;
  // The first call restarts the search and the later ones continue it, so the body must not start
  // a field search of its own.
  for (int32_t mode = kFieldRestart; GetField(Slot(), kVarOtherIncome, mode) != 0; mode = kFieldNext) {
    char description[kFieldTextCopy] = {};
    if (CurrentField.companion) {
      // One byte is held back so that the zero-filled buffer keeps its ending NUL. strnlen also
      // stops at an earlier NUL: with a length of 12 and a NUL after 5 characters, 5 are copied.
      const size_t n = std::min<size_t>(CurrentField.companionLength, sizeof description - 1);
      std::memcpy(description, CurrentField.companion, strnlen(CurrentField.companion, n));
    }
    PutText(702, description);
    PutAmountAlways(703, CurrentField.secondAmount);
  }
}

// Writes the header, the table rows, the extra rows and slips, and then the total, all inside one
// group. BeginQueLinePage must run before the group begins, and all the fields must be put before
// EndGroup.
void WriteCodeListGroup(const CodeListLine& g) {
  BeginQueLinePage(g.line);
  BeginGroup(kGroupCodeList);
  PutCode(700, g.ownCode);
  char lineText[8];
  std::snprintf(lineText, sizeof lineText, "%d", static_cast<int>(g.line));
  PutText(9980, lineText);
  for (size_t i = 0; i < g.rowCount; ++i) WriteRow(g.rows[i], g.codeField, 703);
  if (g.line == 154) WriteOtherIncomeRows();
  if (g.slips) ListLineSlips(g.line, kQuebec);
  const int64_t total = CurResults[g.totalEntry];
  PutAmountAlways(704, g.line == 250 && total < 0 ? -total : total);
  EndGroup(kGroupCodeList);
}

// The Oth-CreditQ sums by code (list 214, codes 1 to 14; other codes are
// left out); code 11 takes TP-1 line 442 when it has nothing of its own.
void OtherCreditSums(int64_t (&sums)[15]) {
  // The array is indexed directly by code, which leaves element 0 unused. It is cleared first
  // because the caller passes it uninitialized.
  std::fill(std::begin(sums), std::end(sums), 0);
  if (CurResults[kExtOthCreditQ] != 0) {
    for (int32_t mode = kFieldRestart; GetField(Slot(), kVarOthCreditQ, mode) != 0; mode = kFieldNext) {
      const int32_t code = CurrentField.companionChoice;
      // Values with the same code add up, so 100.00 and 50.00 under code 3 become one row of
      // 150.00. The range check also keeps the index inside the array.
      if (code >= 1 && code <= 14) sums[code] += CurrentField.amount;
    }
  }
  if (sums[11] == 0 && CurResults[kQueLine442FirstAdvAgePers] != 0) sums[11] = CurResults[kQueLine442FirstAdvAgePers];
}

// The Dues values of codes 1 and 3 (union and professional dues) of the
// person's section-156 entries.
int64_t QuebecDues() {
  // Two searches are nested: the outer one steps through the section entries, and kFieldInSection
  // holds the inner one to the entry just found, so each entry contributes its own dues.
  int64_t total = 0;
  const int32_t person = Slot();
  for (bool found = GetSection(person, kSectionDues, kSectionFirst); found;
       found = GetSection(person, kSectionDues, kSectionNext))
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarDues, mode) != 0;
         mode = kFieldNext | kFieldInSection)
      if (CurrentField.companionChoice == 1 || CurrentField.companionChoice == 3) total += CurrentField.amount;
  return total;
}

// PoliticMun of the first section-76 entry of Quebec (an entry without a
// jurisdiction belongs to the province of residence).
int64_t QuebecMunicipalContributions() {
  const int32_t person = Slot();
  const int32_t residence = static_cast<int32_t>(Me().IdNumbers[kIdValueProvResidence]);
  for (bool found = GetSection(person, kSectionProvCredits, kSectionFirst); found;
       found = GetSection(person, kSectionProvCredits, kSectionNext)) {
    int32_t jurisdiction = SectionValues.integers[kSlotProvCredit];
    // Both an absent value and an explicit 0 count as no jurisdiction. For a resident of Quebec
    // such an entry becomes 1 and matches below.
    if (SectionValues.integerCounts[kSlotProvCredit] == 0 || jurisdiction == 0) jurisdiction = residence;
    // Stops at the first match even when its amount is 0; later Quebec entries are neither looked
    // at nor added.
    if (jurisdiction == kQuebec) return SectionValues.amounts[kSlotPoliticMun];
  }
  return 0;
}

}  // namespace

// ---- Page ----

void BeginQueLinePage(int32_t line) {
  // Stays null for a line that belongs to neither page, and the function then leaves the current
  // page as it is.
  const char* page = nullptr;
  if (line == 22 || line == 56 || line == 561 || line == 3029)
    page = "AA3";
  else if ((line >= 90 && line <= 499) || line == 99080)
    page = "A54";
  if (page == nullptr) return;
  // Only the first three characters are compared, so an open page whose code has a suffix still
  // counts. This lets consecutive groups share a page instead of starting a new one each.
  if (std::strncmp(CurrentPageCode(), page, 3) == 0) return;
  BeginPage(page, 0, 0);
}

// ---- Source-code groups ----

void outQueLine107Details() {
  // This group puts its codes in field 900, where the other code lists use 702, and lists no
  // slips.
  WriteCodeListGroup(Lines(107, "CZ", 900, kLine107Rows, false, kQueLine107OtherEmploymentIncome));
}

void outQueLine119Details() {
  WriteCodeListGroup({119, "QH", 702, nullptr, 0, true, kQueLine119});
}

void outQueLine122Details() { WriteCodeListGroup(Lines(122, "QI", 702, kLine122Rows, true, kQueLine122)); }

void outQueLine154Details() {
  WriteCodeListGroup(Lines(154, "Q7", 702, kLine154Rows, true, kQueLine154OtherIncome));
}

void outQueLine207Details() {
  WriteCodeListGroup(Lines(207, "PZ", 702, kLine207Rows, true, kQueLine207EmploymentDeductions));
}

void outQueLine250Details() {
  WriteCodeListGroup(Lines(250, "PY", 702, kLine250Rows, true, kQueLine250OtherDeductions));
}

void outQueLine462Details() {
  int64_t sums[15];
  // The sums are gathered before the group opens, so the field search is finished by the time rows
  // are written.
  OtherCreditSums(sums);
  LineGroup group(462, 462);
  for (const Row& row : kLine462Rows) WriteRow(row, 1462, 462, sums);
}

void outQueLine297Details() {
  LineGroup group(297, 2972);
  for (const Row& row : kLine297Rows) {
    // The null check must come first, because rows identified by list and value have no code to
    // compare. A Row holds only two entries, so the third result of code 10 is added here:
    // 1,000.00, 500.00 and 250.00 give one row of 1,750.00.
    if (row.code && std::strcmp(row.code, "10") == 0) {
      // Three results under one code.
      const int64_t amount = CurResults[row.entry1] + CurResults[row.entry2] +
                             CurResults[kResQueForeignIncomeDeductionB];
      if (amount != 0) {
        PutCode(1318, "10");
        PutAmountAlways(318, amount);
      }
      continue;
    }
    WriteRow(row, 1318, 318);
  }
}

// ---- Fixed groups ----

void outQueLine105Details() {
  const int64_t* r = CurResults;
  LineGroup group(102, 102);
  PutAmountAlways(16, r[kResEmploymentOtherSlipAmount1206]);
  PutAmountAlways(17, r[kResEmploymentOtherSlipAmount844]);
  PutAmountAlways(25, r[kQueLine105]);
}

void outQueLine134Details() {
  LineGroup group(134, 134);
  // The shared routine is passed Quebec and runs inside the group that is open here, so the group
  // must outlive the call.
  outFedLine122Details(kQuebec);
}

void outQueLine142Details() {
  const int64_t* r = CurResults;
  LineGroup group(142, 142);
  PutAmount(750, r[kResSupportReceivedSecondAmountTotal]);
  PutAmount(753, r[kResSupportReceivedCode9Second]);
  PutAmount(754, r[kResSupportReceivedCode8Second]);
  PutAmount2(755, 751, r[kResSupportReceivedCode9Second] + r[kResSupportReceivedCode8Second]);
  PutAmount(752, r[kQueLine142SupportPaymentsReceived]);
}

void outQueLine225Details() {
  const int64_t* r = CurResults;
  LineGroup group(225, 225);
  PutAmount(850, r[kResSupportPaidSecondAmountTotal]);
  PutAmount(851, r[kResSupportPaidCode10Second]);
  PutAmount(853, r[kResSupportPaidCode11Second]);
  PutAmount2(855, 854, r[kResSupportPaidCode11Second] + r[kResSupportPaidCode10Second]);
  PutAmount(852, r[kQueLine225SupportPaymentsDeductible]);
}

void outQueLine241Details() {
  BeginQueLinePage(241);
  // No group is opened here, unlike in the neighbouring functions; only the page is made ready
  // before the routine runs.
  CalcResourceDeductions(0, 0, 1, 0, 0);
}

void outQueLine297Amounts() {
  const int64_t* r = CurResults;
  LineGroup group(297, 297);
  const int64_t copyright = r[kResCopyrightAmount];
  const int64_t above = PositiveDiff(copyright, kCopyrightThreshold);
  const int64_t half = ApplyRate(above, kCopyrightRate);
  PutAmount(972, copyright);
  PutAmount(974, above);
  PutAmount(975, half);
  PutAmount(976, PositiveDiff(kCopyrightCeiling, half));
  PutAmount(977, r[kResReducedCopyrightAmount]);
}

void outQueLine367Details() {
  LineGroup group(367, 367);
  // Adds both persons' amounts, then shows the other person's share and the current person's.
  // OtherResults is read without a check, so it must be set before the call.
  PutAmountAlways(3671, CurResults[kQueForm21000Line27] + OtherResults[kQueForm21000Line27]);
  PutAmountAlways(3672, OtherResults[kQueForm21000Line27]);
  PutAmountAlways(3673, CurResults[kQueForm21000Line27]);
}

void outQueLine368Details() {
  LineGroup group(368, 368);
  PutAmountAlways(3681, OtherResults[kQueForm21000Line45] + CurResults[kQueForm21000Line45]);
  PutAmountAlways(3682, OtherResults[kQueForm21000Line45]);
  PutAmountAlways(3683, CurResults[kQueForm21000Line45]);
}

void outQueLine373Details() {
  const int64_t* r = CurResults;
  // Both sources of dues are added up before the group opens, because the first one runs section
  // and field searches.
  int64_t dues = QuebecDues();
  for (int32_t i = 0; i < kForeignCountryBlocks; ++i) dues += ForeignCountryBlockDues(Slot(), i);
  LineGroup group(373, 373);
  // With 100.00, dues of 600.00 and 50.00 the sum is 750.00; if kResEntry23 is 200.00, field 327
  // shows 550.00.
  const int64_t sum = r[kResLine113Copy] + dues + r[kResManitobaSpouseTransfer];
  PutAmountAlways(320, r[kResLine113Copy]);
  PutAmountAlways(321, dues);
  PutAmountAlways(322, r[kResManitobaSpouseTransfer]);
  PutAmountAlways(325, sum);
  PutAmountAlways(326, r[kResEntry23]);
  PutAmountAlways(327, PositiveDiff(sum, r[kResEntry23]));
}

void outQueLine401Details() {
  LineGroup group(401, 401);
  const int64_t income = CurResults[kResTaxableIncomeFloored0Bracket];
  PutAmount(600, income);
  int64_t tax = 0;
  CalcBracketTaxTotal(kQuebec, income, &tax, 1);
}

void outQueLine414Details() {
  // The cap applies to the provincial contributions alone; the municipal ones are added afterwards
  // uncapped. Contributions of 500.00 count as 400.00, and with 50.00 municipal the credit is 75%
  // of 450.00, or 337.50.
  const int64_t c = std::min(CurResults[kExtPoliticalByJurisdiction + kQuebec], kPoliticalCap);
  const int64_t f = QuebecMunicipalContributions();
  LineGroup group(414, 414);
  PutAmountAlways(1500, c);
  PutAmount(1505, f);
  PutAmount(1506, f + c);
  PutAmountAlways(1504, ApplyRate(f + c, kPoliticalRate));
}

void outQueLine451Details() {
  LineGroup group(451, 451);
  outLineSourceList(kQuebec, 451);
  // Lists every entry found, one description and amount each, after the source list has been
  // written into the same group.
  for (int32_t mode = kFieldRestart; GetField(Slot(), kVarOtherPit, mode) != 0; mode = kFieldNext) {
    char description[kFieldTextCopy] = {};
    if (CurrentField.companion) {
      const size_t n = std::min<size_t>(CurrentField.companionLength, sizeof description - 1);
      std::memcpy(description, CurrentField.companion, strnlen(CurrentField.companion, n));
    }
    PutText(351, description);
    PutAmount(352, CurrentField.amount);
  }
  // This amount comes from a result rather than from an entry, and its label goes into field 350
  // instead of the description field 351.
  if (CurResults[kResQuePartnershipTaxKind4] != 0) {
    PutText(350, "T5013");
    PutAmount(352, CurResults[kResQuePartnershipTaxKind4]);
  }
}

void outQueLine157Details() {
  const int64_t* r = CurResults;
  LineGroup group(157, 157);
  // The limited amount counts only for a hobby farm: -8,000.00 with 5,000.00 gives a limit of
  // -3,000.00. outQueLineDetails has already tested HobbyFarm, so the test here matters to a
  // direct call.
  const int64_t limit = r[kResFarmingBeforeRestrictedFarmLoss] + (HobbyFarm() ? r[kResQueHobbyFarmAmountLimited] : 0);
  int64_t restricted = 0, farming = 0, claimed = 0;
  CalcRestrictedFarmLoss(r[kResRestrictedFarmLossesOtherYears629], limit, &restricted, &farming, &claimed, 1);
}

void outQueLine3029Details() {
  const int64_t* r = CurResults;
  LineGroup group(3029, 3029);
  int64_t restricted = 0, farming = 0, claimed = 0;
  CalcRestrictedFarmLoss(r[kResRestrictedFarmLossesOtherYears629], r[kQueForm32000Line29LimitedPartnershipIncome],
                         &restricted, &farming, &claimed, 1);
}

// ---- Child-care providers ----

void outQueLine455Providers() {
  LineGroup group(455, 3455);
  // The same index reads both the amounts table and the provider texts, so it is held to the
  // shorter of the two. A negative count becomes 0 rows.
  const int32_t rows = std::clamp<int32_t>(ChildCareRowCount, 0, std::min(kChildCareProviderRows, kChildCareRows));
  for (int32_t m = 0; MemberBlocks && m < MemberCount; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    // The age limit belongs to the child flag only; infirmity or disability qualifies a member at
    // any age.
    const bool qualifies = (b.ChildFlag != 0 && b.AgeYears <= kChildCareAge) || b.QueInfirmityFlag != 0 ||
                           b.QueDisabilityFlag != 0;
    if (!qualifies) continue;
    bool written = false;
    for (int32_t i = 0; i < rows; ++i) {
      const int64_t* row = FamilyChildCareTable[i];
      // Rows are matched by member id, not by position. There is no break after a match, so a
      // child with two providers gets two rows.
      if (row[kChildCareClient] != static_cast<int64_t>(b.memberId)) continue;
      written = true;
      const ChildCareProviderTexts& t = ChildCareProviderTable[i];
      PutText(4551, FormatNamePair(b.lastName, b.firstName));
      PutText(4552, b.birthDate);
      PutAmountAlways(4553, row[kChildCareQueAmount]);
      // The provider's own id takes precedence; the social insurance number is printed only when
      // the id is empty.
      if (t.id[0] != '\0')
        PutText(4554, t.id);
      else
        PutSinText(4554, t.sin);
      PutSmallNumber(4555, static_cast<int32_t>(row[kChildCareWeeks]));
    }
    // A qualifying member without a row in the table is still listed, by name and birth date only.
    if (!written) {
      PutText(4551, FormatNamePair(b.lastName, b.firstName));
      PutText(4552, b.birthDate);
    }
  }
}

// ---- The statement ----

void outQueLineDetails() {
  // Must stay a named local at the top: everything below runs with Quebec as ReturnJurisdiction,
  // and the old value comes back on return.
  JurisdictionGuard jurisdiction(kQuebec);
  PersonRecord& p = Me();
  // The tests below read this person's own results while the group writers read CurResults, so
  // CurResults must already point to the same person.
  const int64_t* r = p.results;
  const int32_t slot = Slot();

  if (r[kQueLine105] != 0) outQueLine105Details();
  if (r[kQueLine107OtherEmploymentIncome] != 0) outQueLine107Details();
  if (r[kQueLine119] != 0) outQueLine119Details();
  if (r[kQueLine122] != 0) outQueLine122Details();
  if (r[kResSupportReceivedSecondAmountTotal] != 0) outQueLine142Details();
  if (r[kQueForm32000Line29LimitedPartnershipIncome] != 0) outQueLine134Details();
  outBusinessLineSources(kQuebec, 136);
  if (r[kQueLine154OtherIncome] != 0) outQueLine154Details();
  if (r[kResFarmingBeforeRestrictedFarmLoss] < 0 && HobbyFarm()) outQueLine157Details();
  if (r[kQueForm32000Line24BusinessIncome] == 0 && HobbyFarm()) outQueLine3029Details();
  for (int32_t line : {1641, 1642, 1643, 1644}) outBusinessLineSources(kQuebec, line);
  if (r[kQueLine207EmploymentDeductions] != 0) outQueLine207Details();
  if (r[kQueLine252] != 0) CalcQueLine252(1);
  if (r[kQueLine225SupportPaymentsDeductible] != 0) outQueLine225Details();
  // Any one of the three results is enough, so the pools are shown even when the deduction itself
  // is 0.
  if (r[kQueLine241ResourceDeductions] != 0 || r[kResQueResourceIncomeInclusions] != 0 ||
      r[kResQueResourcePool10Deduction] != 0)
    outQueLine241Details();
  if (r[kQueLine250OtherDeductions] != 0) outQueLine250Details();
  if (r[kResAnnuityAveraging] != 0) CalcQueLine250Limit(1);
  if (r[kResReducedCopyrightAmount] != 0 || r[kResCopyrightAmount] != 0) outQueLine297Amounts();
  if (r[kResQueSecurityOptionsDeduction] != 0) outQueLine378Details(1);
  if (r[kQueLine297SumDeductionAmounts] != 0) outQueLine297Details();
  CalcQueLine402(1);
  if (r[kQueForm21000Line27] != 0) outQueLine367Details();
  if (r[kQueForm21000Line45] != 0) outQueLine368Details();
  if (r[kQueLine373UnionProfessionalDues] != 0) outQueLine373Details();
  if (r[kResQueDonationsAvailable] != 0 || r[kResQueDonationsClaimed] != 0) outQueLine440Details(1);
  if (r[kQueLine401TaxTaxableIncome] != 0) outQueLine401Details();
  if (p.PoliticalCredits[kQuebec] != 0 || r[kExtPoliticalByJurisdiction + kQuebec] != 0) outQueLine414Details();
  // Two conditions must hold: this result is not 0, and at least one credit in the list is not 0.
  if (r[kResEntry630] != 0) {
    const int credits[] = {kResEntry561, kResEntry368,      kResEntry560,      kResEntry671,
                           kResEntry546, kResEntry1138,     kResCreditAmountA1, kResCreditAmountA2,
                           kResCreditAmountA3, kResCreditAmountA4, kQueLine424Credit};
    if (std::any_of(std::begin(credits), std::end(credits), [r](int e) { return r[e] != 0; }))
      outQueLine424Details(1);
  }
  // The age route needs all three: under 18, none of the masked residency bits, and a section-155
  // entry. A split-income result other than 0 brings the calculation in at any age.
  if ((p.age < kSplitIncomeAge && (p.ResidencyFlags & kSplitIncomeResidency) == 0 &&
       p.sectionCounts[kSectionSplitIncome] != 0) ||
      r[kResQueSplitIncomePart295] != 0 || r[kResQueSplitIncomeTaxPart443] != 0)
    CalcQueSplitIncomeTax(1);
  if (r[kQueLine451TaxDeducted] != 0) outQueLine451Details();
  int64_t estimate = 0, second = 0;
  CalcInstalmentEstimate(1, &estimate, &second, 2);
  // The field search is the last operand, so it runs only when both results are 0. A Child-Weeks
  // entry is then enough by itself.
  if (r[kQueForm23000Line70ChildCareEligible] != 0 || r[kQueForm23000Line88ChildCareWeeks] != 0 ||
      GetField(slot, kVarChildWeeks, kFieldRestart) != 0)
    WriteQueChildCareLine(1);
  // The separate provider list is written only when the overflow count is not 0.
  if (r[kResCountChildCareProviderOverflow] != 0) outQueLine455Providers();
  if (r[kQueLine462] != 0) outQueLine462Details();
  // A single woodlot entry does not lead to this call; it takes two or more.
  if (p.sectionCounts[kSectionWoodlot] > 1) CalcWoodlotPropertyTax(2);
  if (p.QueCapGainLines[kForm27000Line22] != 0) outQue27000Line22Details();
  if (p.QueCapGainLines[kForm27000Line47] != 0) outQue27000Line47Details();
  if (p.QueCapGainLines[kForm27000Line22] != 0) {
    outQue27000Line56Details();
    outQue27000Line561Details();
  }
  const int64_t line27 = r[kQueForm21000Line27];
  const int64_t line45 = r[kQueForm21000Line45];
  if (line27 != 0 || line45 != 0) {
    for (int32_t i = 0; MemberBlocks && i < MemberCount; ++i) {
      const MemberBlock& b = MemberBlocks[i];
      // The share is read for the current slot, so a student whose share is 0 for this person is
      // skipped here even if the other person has one.
      if (line27 != 0 && b.QueStudentTransferFlag != 0 && b.StudentFlag != 0 && b.QueMinorFlag == 0 &&
          b.SharePair1[slot] != 0.0)
        outQueLine22Details(i, i == QueDesignatedDependant ? 1 : 0, 1);
      // Independent of the student test above, so one member can produce both kinds of detail.
      if (line45 != 0 && b.QueAdultTransferFlag != 0) outQueLine22Other(i, 1);
    }
  }
  outQueA66(0, 1);
}
