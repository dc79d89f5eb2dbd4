/*
 * Writes the plan comparison pages from results that are already calculated. outPlanSummary drives
 * the work: it sets ReturnJurisdiction, calls a page routine, and adds the plan texts while that
 * page is still open. Each page routine fixes its columns once, then sends tables of field and
 * entry pairs, along with a few computed rows, through two row writers that share PutColumn.
 * Totals are summed from what PutColumn returns, not from the records. The code depends on the
 * shared CurrentPerson, PersonSlots and ReturnJurisdiction, and a guard object resets the
 * selection and jurisdiction at the end.
 */
#include "federal/plansummary.h"

#include <cstdio>

#include "clientdata/family.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/idfields.h"
#include "output/pagewriter.h"
#include "person/resultlines.h"
#include "person/taxrates.h"

namespace {

// Identification value of the marital status (Status, choice list 5).
constexpr int kIdValueMaritalStatus = 49;
constexpr uint16_t kChoiceListProvince = 1;
constexpr uint16_t kChoiceListMaritalStatus = 5;
// FormatRate code of the rate texts: "%.1f%%".
constexpr int32_t kRateTextCode = 5;
// Donation kinds whose claims the pages add up.
constexpr int kDonationKindGifts = 0;
// Kind 1 lies between the two and is left out of the claim rows on E09 and E10.
constexpr int kDonationKindSecond = 2;

// The fields every page of a plan gets after its own: the plan text and
// the plan's title.
constexpr uint16_t kFieldPlanText = 1245;
constexpr uint16_t kFieldPlanTitle = 1004;
// Rate text fields: marginal and average rate of the current person; the
// other person's are one higher.
constexpr uint16_t kFieldMarginalRate = 1319;
constexpr uint16_t kFieldAverageRate = 1419;

// One table row: the current person's field and the index into PersonRecord::results. The other
// columns are derived from field, so with step 1 each row takes three consecutive numbers. In
// kE09Rows, 1073 uses 1073 to 1075 and the next row starts at 1076, so a new row needs three free
// fields on its page.
struct EntryRow {
  uint16_t field;
  int entry;
};

// Gives the opposite slot whether or not there is a couple, so callers must test couple before
// they use the record.
const PersonRecord& OtherRecord() { return PersonSlots[CurrentPerson == 1 ? 0 : 1]; }
// A CurrentPerson other than 1 counts as slot 0, which keeps the result a valid index into
// PersonSlots and makes 1 - CurrentSlot() the other person.
int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

void PutEntryRows(const SummaryColumns& c, const EntryRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) PutSummaryEntryRow(c, rows[i].field, rows[i].entry);
}

// Total tax: the Quebec return's line 450 for a Quebec filer, plus T1 line
// 435 less the refundable Quebec abatement (line 440).
int64_t TotalTax(const PersonRecord& p) {
  const int64_t* r = p.results;
  return static_cast<int64_t>(p.QuebecReturn) * r[kQueLine450Total] - r[kLine440RefundableAbatement] +
         r[kLine435TotalPayable];
}

// Balance: TP-1 line 479 less line 478 for a Quebec filer, plus T1 line 483.
int64_t Balance(const PersonRecord& p) {
  const int64_t* r = p.results;
  return static_cast<int64_t>(p.QuebecReturn) * (r[kQueLine479BalanceOwing] - r[kQueLine478Refund]) +
         r[kLine483RefundBalanceOwing];
}

// kind is 0 for the federal page and 1 for the Quebec page; offset is 0 for the current person and
// 1 for the other. Rates have no total column. This bypasses PutColumn, so the caller must check
// that the person exists and, on a Quebec page, files there.
void PutRateTexts(int32_t kind, int32_t slot, uint16_t offset) {
  PutText(kFieldMarginalRate + offset, FormatRate(SummaryMarginalRate(kind, slot), kRateTextCode));
  PutText(kFieldAverageRate + offset, FormatRate(AverageTaxRate(kind, slot), kRateTextCode));
}

// The plan text and the plan's title on the open page.
void PutPlanTexts(const char* planText) {
  // These go to whichever page is open, so the call must come after the page routine and before
  // the next BeginPage. The title is the current person's, even when the page shows a couple.
  PutText(kFieldPlanText, planText);
  PutText(kFieldPlanTitle, PersonIdText(CurrentSlot(), kIdTextPlanTitle));
}

// E03: income and deductions of the federal return.
constexpr EntryRow kE03Rows[] = {
    {1025, kLine101EmploymentIncome},
    {1037, kLine104OtherEmploymentIncome},
    {1055, kLine113OldAgeSecurity},
    {1061, kLine114CppQppBenefits},
    {1067, kLine115OtherPensions},
    {1073, kLine119},
    {1079, kLine120TaxableDividends},
    {1091, kLine121InterestIncome},
    {1121, kLine122PartnershipIncome},
    {1127, kLine126NetRentalIncome},
    {1133, kLine127TaxableCapitalGains},
    {1139, kLine128SupportPaymentsReceived},
    {1145, kLine129RrspIncome},
    {1152, kLine130OtherIncome},
};
// After the self-employment row (1158).
constexpr EntryRow kE03RowsAfterBusiness[] = {
    {1164, kLine147},
    {1170, kLine150TotalIncome},
    {1176, kLine207},
    {1182, kLine208},
    {1188, kLine212UnionDues},
    {1194, kLine214ChildCare},
    {1200, kResAttendantCare},  // T1 line 215
    {1206, kLine217BusinessInvestmentLoss},
    {1212, kLine219MovingExpenses},
    {1218, kLine220SupportPaymentsDeducted},
    {1224, kLine221CarryingCharges},
    {1334, kLine222CppQppContributions},
    {1230, kLine224ResourceDeductions},
    {1236, kLine229DeductionsTotal},
    {1252, kLine232OtherDeductions},
    {1258, kLine235SocialBenefitsRepayment},
    {1264, kLine236NetIncome},
    {1270, kLine248Deduction},
    {1276, kLine249SecurityOptionsDeductions},
    {1282, kLine250OtherPaymentsDeduction},
    {1288, kLine251LimitedPartnershipLosses},
    {1294, kLine252NonCapLosses},
    {1300, kLine253NetCapitalLosses},
    {1306, kLine254CapitalGainsDeduction},
    {1312, kLine255NorthernResidentsDeductions},
    {1318, kLine256AdditionalDeductions},
    {1324, kLine400},  // taxable income floored at 0
    {1085, kResRrspDeductionLimit},
    {1103, kResNextYearRrspDeductionLimit},
    {1097, kResRrspOverContributionExcess},
    {1115, kResMinTaxAmountItcClaim},
    {1043, kResCgUnusedAfterClaim},
};

// E09: credits, tax and refund of the federal return, up to line 426.
constexpr EntryRow kE09Rows[] = {
    {1025, kLine300BasicPersonal},
    {1031, kLine301Age},
    {1037, kLine303Spouse},
    {1043, kLine305EligibleDependant},
    {1049, kLine306InfirmDependants},
    {1061, kLine308CppQppContributions},
    {1067, kLine310CppQppContributions},
    {1073, kLine312EiPremiumsAllowed},
    {1076, kLine313AdoptionExpenses},
    {1079, kLine314PensionIncome},
    {1091, kLine315Caregiver},
    {1097, kLine316Disability},
    {1103, kLine318Dependant},
    {1109, kLine319StudentLoanInterest},
    {1115, kLine323TuitionEducationAmounts},
    {1133, kLine324TuitionAmountsTransferred},
    {1139, kLine326SpouseTransfer},
    {1145, kLine332MedicalExpenses},
    {1152, kLine349Donations},
    {1182, kLine350NonRefundableCredits},
    {1200, kLine406BasicTax},
};
// After the political contribution credit (1206).
constexpr EntryRow kE09RowsAfterPolitical[] = {
    {1212, kLine412InvestTaxCredit},
    {1218, kLine414LabourSponsoredFunds},
    {1224, kLine418},
    {1236, kLine421CppContributionsPayable},
    {1252, kLine422SocialBenefitsRepayment},
    {1258, kLine428ProvTerritorialTax},
    {1264, kLine435TotalPayable},
    {1270, kLine437TotalIncomeTax},
    {1276, kLine438FederalTransfer},
    {1282, kLine440RefundableAbatement},
    {1288, kLine448CppOverpayment},
    {1294, kLine450EiOverpayment},
    {1300, kLine452MedicalSupplement},
    {1306, kLine454RefundableItc},
    {1312, kLine456RefundableCredits},
    {1325, kLine457EmployeeGstHst},
    {1331, kLine476InstalmentsPaid},
    {1337, kLine479ProvincialCredits},
    {1343, kLine482TotalCredits},
    {1349, kLine484Refund},
    {1355, kLine485BalanceOwing},
    {1361, kResAnnualChildBenefitEstimate},
    {1367, kResGstCreditAnnualEstimate},
};

// E04: income and deductions of the Quebec return.
constexpr EntryRow kE04Rows[] = {
    {1037, kQueLine101EmploymentIncome},
    {1055, kQueLine207EmploymentDeductions},
    {1061, kQueLine105},
    {1067, kQueLine107OtherEmploymentIncome},
    {1073, kQueLine111Copy},
    {1079, kResEntry123},
    {1085, kQueLine122},
    {1091, kQueLine128TaxableDividends},
    {1103, kQueLine130InterestIncome},
    {1109, kQueLine136},
    {1115, kQueLine139},
    {1121, kQueLine142SupportPaymentsReceived},
    {1127, kQueLine147},
    {1133, kQueLine148OtherPensionBenefit},
    {1139, kQueLine154OtherIncome},
    {1145, kQueLine164BusinessIncomeTotal},
    {1151, kQueLine199TotalIncome},
    {1157, kQueLine205},
    {1163, kQueLine214},
    {1169, kResQueNetIncomeProvisional},
    {1175, kResPensionContributionsTotal},
    {1181, kResLine235Copy},
    {1187, kQueLine225SupportPaymentsDeductible},
    {1193, kQueLine228MovingExpenses},
    {1199, kQueLine231},
    {1205, kQueLine234},
    {1211, kResQuePartnershipAmountU},
    {1217, kQueLine241ResourceDeductions},
    {1223, kQueLine250OtherDeductions},
    {1229, kQueLine275NetIncome},
    {1235, kQueLine276Adjustments},
    {1241, kQueLine277LargeSupportPayment},
    {1253, kQueLine287InvestmentExpense},
    {1259, kQueLine289},
    {1265, kQueLine290},
    {1271, kQueLine292},
    {1277, kQueLine293DeductionExemptIncome},
    {1283, kQueLine236ResidencePeriodDeduction},
    {1289, kQueLine295},
    {1295, kQueLine297SumDeductionAmounts},
    {1301, kQueLine299TaxableIncome},
    {1097, kResEntry526},  // set by the Quebec capital gains calculation
};

// E10: credits, tax and refund of the Quebec return, up to line 386.
constexpr EntryRow kE10Rows[] = {
    {1031, kQueLine350BasicPersonalX},
    {1037, kQueLine361SplitBetweenSpouses},
    {43, kQueForm22000Line22AgePerson},
    {1049, kQueLine367DependantAmountsTotal},
    {1055, kQueLine351QppContributionsAllowed},
    {1061, kQueLine352EiPremiums},
    {1067, kResEntry853},
    {1073, kQueLine373UnionProfessionalDues},
    {1079, kQueLine376Disability},
    {1085, kResForeignAdjustment8Rated},
    {1091, kQueLine378TotalMedicalOutQ},
    {1097, kQueLine381},
    {1103, kQueLine384},
    {1115, kQueLine385},
    {1127, kQueLine386},
    {1151, kResQueDonationsClaimed},
    {1157, kQueLine399CreditsAmount},
    {1175, kQueLine401TaxTaxableIncome},
    {1109, kResProvForeignTaxCredit},
    {1181, kQueLine413},
};
// After the Quebec political contribution credit (1187).
constexpr EntryRow kE10RowsAfterPolitical[] = {
    {1193, kQueLine415DividendTaxCredit},
    {1199, kResQueAmountSubtractedTaxLeft},
    {1205, kQueLine424Credit},
    {1211, kQueLine431},
    {1217, kQueLine443IncreasedAdditTax},
    {1229, kQueLine445QppContributionsPayable},
    {1235, kQueLine354},
    {1241, kQueLine447},
    {1253, kQueLine450Total},
    {1259, kQueLine451TaxDeducted},
    {1265, kQueLine452QppOverpayment},
    {1271, kQueLine453},
    {1277, kQueLine454FederalTransfer},
    {1283, kQueLine455ChildCare},
    {1289, kQueLine459},
    {1295, kQueLine460},
    {1301, kQueLine462},
    {1307, kQueLine474Refund},
    {1313, kQueLine476OwnRefundApplied},
    {1326, kQueLine478Refund},
    {1332, kQueLine475BalanceDue},
    {1338, kQueLine477},
    {1344, kQueLine479BalanceOwing},
    {1350, kResQueFamilyIncomeCreditAfter},
};

// The array reference lets the compiler deduce N, so a table can gain or lose rows without a
// separate count to keep in step.
template <size_t N>
void PutRows(const SummaryColumns& c, const EntryRow (&rows)[N]) {
  PutEntryRows(c, rows, N);
}

}  // namespace

// ---- Shared by the summary pages ----

SummaryColumns CurrentSummaryColumns(int32_t couple, uint16_t step, bool quebecOnly) {
  // Only a couple value of exactly 1 gives a second column; a null other is what the row writers
  // test to stop after the first.
  return SummaryColumns{&CurrentRecord(), couple == 1 ? &OtherRecord() : nullptr, step, quebecOnly};
}

namespace {

// The amount written for person p: nothing for a person left out of a
// Quebec row.
int64_t PutColumn(const SummaryColumns& c, const PersonRecord& p, uint16_t field, int64_t amount) {
  // Returning before PutAmount leaves the field unwritten, and the 0 keeps this person out of the
  // couple's total.
  if (c.quebecOnly && p.QuebecReturn == 0) return 0;
  return PutAmount(field, amount);
}

}  // namespace

// With step 1 and field 1007, amounts of 1,200 and 800 go to 1007 and 1008, and 2,000 goes to
// 1009. If the other person is left out of a Quebec row, 1008 is skipped and 1009 gets 1,200. The
// amount function still runs for a person who is left out, so it must work on any record.
int64_t PutSummaryRow(const SummaryColumns& c, uint16_t field, SummaryAmount amount) {
  const int64_t first = PutColumn(c, *c.current, field, amount(*c.current));
  if (!c.other) return first;
  const int64_t second = PutColumn(c, *c.other, static_cast<uint16_t>(field + c.step), amount(*c.other));
  return PutAmount(static_cast<uint16_t>(field + 2 * c.step), first + second);
}

// SummaryAmount is a plain function pointer and cannot carry an entry index, so this repeats the
// steps of PutSummaryRow with a direct read of results. The index is not checked here.
int64_t PutSummaryEntryRow(const SummaryColumns& c, uint16_t field, int entry) {
  const int64_t first = PutColumn(c, *c.current, field, c.current->results[entry]);
  if (!c.other) return first;
  const int64_t second = PutColumn(c, *c.other, static_cast<uint16_t>(field + c.step), c.other->results[entry]);
  return PutAmount(static_cast<uint16_t>(field + 2 * c.step), first + second);
}

// A slot other than 0 or 1 gets an all-zero share table, so PersonSlots is not read out of range.
double SummaryMarginalRate(int32_t kind, int32_t slot) {
  // The person's basic federal tax by jurisdiction, as the provincial tax
  // shared it out, decides whether the province's surtax raises the rate.
  static const int64_t kNoAllocations[kJurisdictionSlots] = {};
  if (slot != 0 && slot != 1) return MarginalTaxRate(kind, slot, YearParams.JurisdictionRates, kNoAllocations);
  return MarginalTaxRate(kind, slot, YearParams.JurisdictionRates, PersonSlots[slot].FederalTaxShares);
}

// Stores the selection as 0 or 1, the form SelectPerson is given on the way out.
SummaryStateGuard::SummaryStateGuard() : person_(CurrentPerson == 1 ? 1 : 0) {}

// The jurisdiction is set to 0 whatever it was on entry, while the person is selected again only
// if the selection has changed.
SummaryStateGuard::~SummaryStateGuard() {
  ReturnJurisdiction = 0;
  if (CurrentPerson != person_) SelectPerson(person_);
}

// ---- The pages ----

void outFedE03(int32_t couple) {
  BeginPage("E03", 0, 0);
  const SummaryColumns c = CurrentSummaryColumns(couple, 1, false);
  const PersonRecord& cur = *c.current;
  PutCodedValue(1247, kChoiceListProvince, static_cast<uint16_t>(cur.IdNumbers[kIdValueProvResidence]));
  PutText(1020, ProvinceAbbrev(cur.IdNumbers[kIdValueProvResidence]));
  PutCodedValue(1030, kChoiceListMaritalStatus, static_cast<uint16_t>(cur.IdNumbers[kIdValueMaritalStatus]));
  // These fields are not amounts and have no total, so the second column is written by hand at
  // field + 1 rather than through a row writer.
  if (c.other) {
    PutText(1021, ProvinceAbbrev(c.other->IdNumbers[kIdValueProvResidence]));
    PutCodedValue(1031, kChoiceListMaritalStatus, static_cast<uint16_t>(c.other->IdNumbers[kIdValueMaritalStatus]));
  }
  PutSummaryRow(c, 1007, TotalTax);
  PutSummaryRow(c, 1013, Balance);
  PutRows(c, kE03Rows);
  // T1 lines 135, 137, 139, 141 and 143: net self-employment income.
  PutSummaryRow(c, 1158, [](const PersonRecord& p) {
    // The five lines are added before anything is written, so a loss in one reduces the others:
    // 5,000 of business income and a professional loss of 2,000 show as 3,000.
    const int64_t* r = p.results;
    return r[kLine135NetBusinessIncome] + r[kLine137NetProfessionalIncome] + r[kLine139NetCommissionIncome] +
           r[kLine141NetFarmingIncome] + r[kLine143NetFishingIncome];
  });
  PutRows(c, kE03RowsAfterBusiness);
}

void outFedE09(int32_t couple) {
  BeginPage("E09", 0, 0);
  const SummaryColumns c = CurrentSummaryColumns(couple, 1, false);
  PutRows(c, kE09Rows);
  // T1 line 426 with the federal foreign tax credit.
  PutSummaryRow(c, 1194, [](const PersonRecord& p) {
    return p.results[kLine426OverseasEmploymentTax] + p.results[kResFedForeignTaxCredit];
  });
  PutSummaryEntryRow(c, 1188, kLine425DividendTaxCredit);
  PutSummaryRow(c, 1206, [](const PersonRecord& p) { return p.PoliticalCredits[0]; });
  PutRows(c, kE09RowsAfterPolitical);
  // The donation limit left: the share of net income (line 236 floored at
  // 0) that gifts may reach, less the gifts claimed (line 340).
  PutSummaryRow(c, 1121, [](const PersonRecord& p) {
    // Worked out per person, and the couple's column adds the two results. For a net income of
    // 40,000, a rate of 0.75 and 10,000 claimed, the row shows 30,000 - 10,000 = 20,000.
    return PositiveDiff(ApplyRate(p.results[kResNetIncomeFloored0], YearParams.DonationLimitRate),
                        p.results[kLine340DonationsClaimedKinds]);
  });
  PutSummaryRow(c, 1127, [](const PersonRecord& p) {
    // The first index of Donations is 0 for the federal claims here and 1 for the Quebec claims on
    // E10; PoliticalCredits is indexed the same way.
    return p.Donations[0][kDonationKindGifts].claim + p.Donations[0][kDonationKindSecond].claim;
  });
  PutSummaryEntryRow(c, 1163, kLine427);
  PutSummaryEntryRow(c, 1169, kForm15000Line129);  // carry-over of the oldest year
  PutSummaryEntryRow(c, 1175, kResMinTaxCarryOverApplied);
  PutRateTexts(0, CurrentSlot(), 0);
  if (c.other) PutRateTexts(0, 1 - CurrentSlot(), 1);
}

void outQueE04(int32_t couple) {
  BeginPage("E04", 0, 0);
  // quebecOnly is true here, so every row on this page skips a person without a Quebec return.
  const SummaryColumns c = CurrentSummaryColumns(couple, 1, true);
  PutCodedValue(1247, kChoiceListProvince, static_cast<uint16_t>(c.current->IdNumbers[kIdValueProvResidence]));
  // TotalTax still includes the federal part, but the column rule differs from E03. If only one of
  // a couple files in Quebec, the total here holds that person's amount alone, while the E03 total
  // covers both.
  PutSummaryRow(c, 1007, TotalTax);
  PutSummaryRow(c, 1013, Balance);
  PutRows(c, kE04Rows);
}

void outQueE10(int32_t couple) {
  BeginPage("E10", 0, 0);
  const SummaryColumns c = CurrentSummaryColumns(couple, 1, true);
  PutRows(c, kE10Rows);
  PutSummaryRow(c, 1187, [](const PersonRecord& p) { return p.PoliticalCredits[1]; });
  PutRows(c, kE10RowsAfterPolitical);
  PutSummaryRow(c, 1163, [](const PersonRecord& p) {
    // Same calculation as on E09, but with the Quebec net income, rate and claimed amount.
    return PositiveDiff(ApplyRate(p.results[kResQueNetIncomeFloored0], YearParams.QueDonationLimitRate),
                        p.results[kResQueDonationsClaimed]);
  });
  PutSummaryRow(c, 1169, [](const PersonRecord& p) {
    return p.Donations[1][kDonationKindGifts].claim + p.Donations[1][kDonationKindSecond].claim;
  });
  PutSummaryEntryRow(c, 1133, kQueLine254TotalDeductions);
  PutSummaryEntryRow(c, 1139, kResEntry1181);  // set by the Quebec capital gains calculation
  PutSummaryEntryRow(c, 1145, kResEntry96);
  // The rate texts do not pass through the quebecOnly test in PutColumn, so each person's return
  // is checked here.
  if (c.current->QuebecReturn != 0) PutRateTexts(1, CurrentSlot(), 0);
  if (c.other && c.other->QuebecReturn != 0) PutRateTexts(1, 1 - CurrentSlot(), 1);
  PutSummaryEntryRow(c, 1400, kResQueFamilyAmount);  // the family amount of page N53
}

void outPlanSummary() {
  // Declared before any page is written so that its destructor also covers the early return for a
  // plan without a Quebec return.
  SummaryStateGuard guard;
  char planText[16];
  std::snprintf(planText, sizeof planText, "Plan %c", PlanLetter);
  const int32_t couple = CoupleFlag == 1 ? 1 : 0;

  ReturnJurisdiction = 0;
  outFedE03(couple);
  PutPlanTexts(planText);
  outFedE09(couple);
  PutPlanTexts(planText);

  // couple is tested before the other record is read, so whatever the second slot holds for a
  // single person cannot bring up the Quebec pages. One Quebec filer in the couple is enough for
  // both pages.
  const bool quebec = CurrentRecord().QuebecReturn != 0 || (couple == 1 && OtherRecord().QuebecReturn != 0);
  if (!quebec) return;
  // Stays at 1 for both Quebec pages and their plan texts; the guard puts it back to 0 when the
  // function ends.
  ReturnJurisdiction = 1;
  outQueE04(couple);
  PutPlanTexts(planText);
  outQueE10(couple);
  PutPlanTexts(planText);
}
